# Tests that run the simulator program itself (included from tests/CMakeLists.txt).
# A soak: 2,000 hands with stray input, every invariant checked (non-zero exit names the hand).
add_test(NAME SimulatorSoak.MonkeyTwoThousandHands
         COMMAND twentynine-sim --hands 2000 --monkey --seed 29 --think 0.1)
set_tests_properties(SimulatorSoak.MonkeyTwoThousandHands PROPERTIES TIMEOUT 240)
# An unknown option is refused with exit status 2.
add_test(NAME SimulatorCli.UnknownOptionExitsWith2
         COMMAND sh -c "$<TARGET_FILE:twentynine-sim> --no-such-option; test $? -eq 2")
# A level that does not exist, and duplicate deals without a number of deals, are refused.
add_test(NAME SimulatorCli.UnknownLevelExitsWith2
         COMMAND sh -c "$<TARGET_FILE:twentynine-sim> --levels strong,expert --hands 1; test $? -eq 2")
add_test(NAME SimulatorCli.DuplicateWithoutHandsExitsWith2
         COMMAND sh -c "$<TARGET_FILE:twentynine-sim> --duplicate; test $? -eq 2")
# Saved after every trick and scored hand, taken up on fresh tables from the file at random
# saves: the history of 300 hands must stay the same bytes.
add_test(NAME SimulatorResume.ThreeHundredHandsTakenUpFromTheFile
         COMMAND twentynine-sim --resume-test --hands 300 --seed 12)
set_tests_properties(SimulatorResume.ThreeHundredHandsTakenUpFromTheFile PROPERTIES TIMEOUT 120)
# The same at the good and strong levels, whose choices draw on the shared random source.
add_test(NAME SimulatorResume.StrongAndGoodLevelsTakenUpFromTheFile
         COMMAND twentynine-sim --resume-test --hands 100 --seed 5 --levels strong,good --user computer)
set_tests_properties(SimulatorResume.StrongAndGoodLevelsTakenUpFromTheFile PROPERTIES TIMEOUT 120)
