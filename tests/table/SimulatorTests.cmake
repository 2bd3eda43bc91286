# Tests that run the simulator program itself (included from tests/CMakeLists.txt).
# A soak: 2,000 hands with stray input, every invariant checked (non-zero exit names the hand).
add_test(NAME SimulatorSoak.MonkeyTwoThousandHands
         COMMAND twentynine-sim --hands 2000 --monkey --seed 29 --think 0.1)
set_tests_properties(SimulatorSoak.MonkeyTwoThousandHands PROPERTIES TIMEOUT 240)

# The command line: each case is "name|exit status|what the error output says|arguments".
set(simulator_cli_cases
    "UnknownOption|2|--no-such-option|--no-such-option"
    "RepeatedOption|2|--hands|--hands 2 --hands 3"
    "FrameStepTooSmall|2|1e-6|--frame-step 1e-6"
    "FrameStepInfinite|2|inf|--frame-step inf"
    "ThinkInfinite|2|inf|--think inf"
    "ThinkTooLong|2|61|--think 61"
    "NoHands|2|0|--hands 0"
    "TooManyMatches|2|100000001|--matches 100000001"
    "SeedBeyond64Bits|2|18446744073709551616|--seed 18446744073709551616"
    "EmptyHistoryName|2|--history|--history="
    "HistoryToAFullDisk|1|cannot write the history to /dev/full: No space left on device|--hands 50 --history /dev/full"
    "HistoryToAFolder|1|cannot write the history to /: Is a directory|--hands 1 --history /"
    "SummaryToAFullDisk|1|cannot write the summary line: No space left on device|--hands 1"
    "UnknownLevel|2|strong,expert|--levels strong,expert --hands 1"
    "DuplicateWithoutHands|2|--duplicate needs --hands|--duplicate"
    "LongestThinkStillPlays|0||--hands 1 --think 60"
    "YardstickOfAMissingFile|1|cannot read the history /no/such/file|--yardstick /no/such/file"
    "YardstickOfNoHistory|1|is not one the simulator wrote: line 1|--yardstick ${PROJECT_SOURCE_DIR}/README.md"
    "NoWorkers|2|--jobs|--jobs 0 --hands 1"
    "WorkersWithHandsAndMatches|2|--jobs counts --hands or --matches|--jobs 2 --hands 3 --matches 1"
    "WorkersWithResumeTest|2|--resume-test plays on one table|--jobs 2 --resume-test"
    "StrayArgument|2|not expected: x|--hands 1 x"
    "VersionWithAnArgument|2|--version is given alone|--version x"
    "HelpWithAValue|2|--help takes no value, not \"1\"|--help=1"
    "FlagWithAValue|2|--trace takes no value, not \"1\"|--hands 1 --trace=1")
foreach(case IN LISTS simulator_cli_cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 status)
    list(GET fields 2 text)
    list(GET fields 3 arguments)
    separate_arguments(arguments UNIX_COMMAND "${arguments}")
    add_test(NAME SimulatorCli.${name}
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/../expect-exit.sh ${status} "${text}"
                     $<TARGET_FILE:twentynine-sim> ${arguments})
endforeach()
set_tests_properties(SimulatorCli.SummaryToAFullDisk PROPERTIES ENVIRONMENT EXPECT_STDOUT=/dev/full)
# Saved after every trick and scored hand, taken up on fresh tables from the file at random
# saves: the history of 300 hands must stay the same bytes.
add_test(NAME SimulatorResume.ThreeHundredHandsTakenUpFromTheFile
         COMMAND twentynine-sim --resume-test --hands 300 --seed 12)
set_tests_properties(SimulatorResume.ThreeHundredHandsTakenUpFromTheFile PROPERTIES TIMEOUT 120)
# The same at the good and strong levels, whose choices draw on the shared random source.
# The strong level searches tens of milliseconds for an early card, many times that under the
# sanitizers, where fewer hands still take every path.
set(strong_resume_hands 100)
if(TWENTYNINE_SANITIZE)
    set(strong_resume_hands 20)
endif()
add_test(NAME SimulatorResume.StrongAndGoodLevelsTakenUpFromTheFile
         COMMAND twentynine-sim --resume-test --hands ${strong_resume_hands} --seed 5
                 --levels strong,good --user computer)
set_tests_properties(SimulatorResume.StrongAndGoodLevelsTakenUpFromTheFile PROPERTIES TIMEOUT 120)
# The same under the common rules: an auction of final passes, the deal in turn, doubles.
add_test(NAME SimulatorResume.CommonRulesTakenUpFromTheFile
         COMMAND twentynine-sim --resume-test --hands 200 --seed 3 --rules common)
set_tests_properties(SimulatorResume.CommonRulesTakenUpFromTheFile PROPERTIES TIMEOUT 120)
# The resume test's folder for the saved match: a TMPDIR that cannot hold it is an error line
# and status 1; the folder is gone once the run is, and so is one a killed run left behind
# (its process id is one no process can have).
foreach(case "Missing|/no/such/folder" "Empty|" "AFile|${CMAKE_CURRENT_LIST_FILE}")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(LENGTH fields count)
    set(tmpdir "")
    if(count GREATER 1)
        list(GET fields 1 tmpdir)
    endif()
    add_test(NAME SimulatorResume.Tmpdir${name}
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/../expect-exit.sh 1
                     "cannot make a folder for the saved match: TMPDIR \"${tmpdir}\" is not a folder"
                     $<TARGET_FILE:twentynine-sim> --resume-test --hands 1)
    set_tests_properties(SimulatorResume.Tmpdir${name} PROPERTIES ENVIRONMENT "TMPDIR=${tmpdir}")
endforeach()
add_test(NAME SimulatorResume.NoFolderIsLeftBehind
         COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1/twentynine-resume-999999999-abcdef\" &&
                        TMPDIR=\"$1\" \"$2\" --resume-test --hands 3 &&
                        [ -z \"$(ls -A \"$1\")\" ] || { ls -A \"$1\"; exit 1; }"
                 sh ${CMAKE_BINARY_DIR}/test-tmpdir $<TARGET_FILE:twentynine-sim>)
