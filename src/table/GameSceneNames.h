// Names of the game scene's nodes, for the builder, the autopilot, the tests and the desktop.
#pragma once

namespace scene {
// The table's root: carries GamePlayScript, BidDialog, HelpScreen and QuitDialog.
inline constexpr const char* kGameScreen = "GameScreen";
// World-unit nodes (screen height = 2 units, origin at the centre, y up).
inline constexpr const char* kDeckPosition = "DeckPosition";  // where cards are built/collected
inline constexpr const char* kHandAnchors[4] = {"HandAnchor0", "HandAnchor1", "HandAnchor2",
                                                "HandAnchor3"};
inline constexpr const char* kDropAnchors[4] = {"DropAnchor0", "DropAnchor1", "DropAnchor2",
                                                "DropAnchor3"};
inline constexpr const char* kTrickAnchors[4] = {"TrickAnchor0", "TrickAnchor1", "TrickAnchor2",
                                                 "TrickAnchor3"};
inline constexpr const char* kPlayerCollider = "PlayerCollider";  // the user's hand area
inline constexpr const char* kCardTemplateHolder = "CardTemplateHolder";
// The user interface, in virtual pixels of a 720-pixel-tall screen (origin at the centre).
inline constexpr const char* kUiRoot = "UIRoot";
inline constexpr const char* kCloth = "Cloth";
inline constexpr const char* kHud = "Hud";
inline constexpr const char* kDeckImage = "DeckImage";
inline constexpr const char* kDragLayer = "DragLayer";
inline constexpr const char* kNotification = "Notification";  // child "note" carries LabelEx
inline constexpr const char* kNote = "note";
inline constexpr const char* kBidDialog = "BidDialog";  // the panel (mDialog)
// Bid value buttons "Bid16".."Bid28" (tags "16".."28"), each with a child "cross".
inline constexpr const char* kBidButtonPrefix = "Bid";
inline constexpr const char* kCross = "cross";
inline constexpr const char* kBidPass = "BidPass";  // tag "0"
inline constexpr const char* kSuitChooser = "SuitChooser";
// Suit chooser buttons, tags "0".."3" (Heart, Spade, Diamond, Club) and "7" (seventh card).
inline constexpr const char* kSuitButtons[5] = {"SuitHeart", "SuitSpade", "SuitDiamond", "SuitClub",
                                                "SuitSeventh"};
// The doubling panel: the question and "Double" (or "Redouble") and "No".
inline constexpr const char* kDoubleDialog = "DoubleDialog";
inline constexpr const char* kDoubleQuestion = "DoubleQuestion";
inline constexpr const char* kDoubleYes = "DoubleYes";
inline constexpr const char* kDoubleNo = "DoubleNo";
// Offered at the user's turn in trick play when the rules allow.
inline constexpr const char* kPairButton = "PairButton";
inline constexpr const char* kShowTrumpButton = "ShowTrumpButton";
inline constexpr const char* kTrumpPanel = "TrumpPanel";  // children "dlg"/"vals"/"suit"
inline constexpr const char* kOurScore = "OurScore";
inline constexpr const char* kTheirScore = "TheirScore";
inline constexpr const char* kSeatPoints[4] = {"SeatPoints0", "SeatPoints1", "SeatPoints2",
                                               "SeatPoints3"};
inline constexpr const char* kBidWinner = "BidWinner";
inline constexpr const char* kGameOverDialog = "GameOverDialog";
inline constexpr const char* kGameEndMsg = "GameEndMsg";
inline constexpr const char* kPlayAgain = "PlayAgain";
inline constexpr const char* kHelpButton = "HelpButton";          // opens the help screen
inline constexpr const char* kBackButton = "BackButton";          // the on-screen back key
inline constexpr const char* kSettingsButton = "SettingsButton";  // opens the settings panel
inline constexpr const char* kHintButton = "HintButton";  // lights the strong level's choice
inline constexpr const char* kLastTrickButton = "LastTrickButton";  // shows the last trick
inline constexpr const char* kHelpScreen = "HelpScreen";            // the help panel
inline constexpr const char* kHelpClose = "HelpClose";
inline constexpr const char* kHelpRules = "HelpRules";    // turns to the table rules and back
inline constexpr const char* kQuitDialog = "QuitDialog";  // the quit panel
inline constexpr const char* kQuitYes = "QuitYes";
inline constexpr const char* kQuitNo = "QuitNo";
inline constexpr const char* kProgressScreen = "ProgressScreen";
}  // namespace scene
