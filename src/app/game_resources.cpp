// The templates in dialog units, control by control in template order.
#include "app/game_resources.h"

#include <string>
#include <utility>

#include "platform/ui/styles.h"
#include "rules/match_rules.h"

namespace resources {
namespace {

using ui::ControlKind;

using ui::TextAlign;
using ui::WindowStyle;

// Shared by the controls a player can operate: push buttons, the Sound check box and the volume
// slider. Plain text, groups and pictures go without it.
constexpr WindowStyle kTabStop{.tabStop = true};
constexpr const char* kFontFace = "MS Shell Dlg";
// For controls that nothing needs to find again. Several controls in one dialog carry it, so it
// must not be used for a lookup.
constexpr int kNoId = -1;

// Reserves a rectangle, found by its id, for a view or for the control panel. Rectangles are left,
// top, width, height. The last member of a control is its image id, 0 for the kinds that show no
// image.
ui::ControlTemplate Placeholder(int id, ui::DialogUnitRect rect) {
  return {id, ControlKind::kStaticText, "Static", rect, {.sunkenEdge = true}, 0};
}

// Also makes the key fields of the controls box and the text fields of the online box, which start
// with an empty text.
ui::ControlTemplate Button(int id, const char* text, ui::DialogUnitRect rect) {
  return {id, ControlKind::kPushButton, text, rect, kTabStop, 0};
}

// Takes a std::string by value because some texts are put together with numbers from the match
// rules. Without an id the text stays as built here; use WrittenLabel for one that must change.
ui::ControlTemplate Label(std::string text, ui::DialogUnitRect rect, TextAlign align = TextAlign::kLeft) {
  return {kNoId, ControlKind::kStaticText, std::move(text), rect, {.align = align}, 0};
}

// A label the dialog finds by its id to write into: the keys in use, the controls box's status.
ui::ControlTemplate WrittenLabel(int id, const char* text, ui::DialogUnitRect rect) {
  return {id, ControlKind::kStaticText, text, rect, {}, 0};
}

// A reminder of the keys, showing the default ones until the panel writes the keys in use.
ui::ControlTemplate KeysLabel(int id, ui::DialogUnitRect rect) {
  for (const KeyLabel& label : kKeyLabels) {
    if (label.id == id) return WrittenLabel(id, label.defaultWords, rect);
  }
  // An id missing from kKeyLabels still gets its control, only blank, so the panel's layout keeps
  // its place for it.
  return WrittenLabel(id, "", rect);
}

ui::ControlTemplate ScoreLabel(int id, ui::DialogUnitRect rect) {
  return {id, ControlKind::kStaticText, "0", rect, {.sunkenEdge = true, .align = TextAlign::kCentre}, 0};
}

// A group is only a frame with a title. The controls inside it are its siblings and are placed in
// the dialog's own coordinates, so moving a group means moving each of them too.
ui::ControlTemplate Group(const char* text, ui::DialogUnitRect rect, TextAlign align = TextAlign::kLeft) {
  return {kNoId, ControlKind::kGroupBox, text, rect, {.align = align}, 0};
}

ui::DialogTemplate MainDialog() {
  // The field's rectangle starts at y 23, while the cameras and the panel reach from y 8 down to
  // 108 and 103, so all three overlap the field's upper part.
  ui::DialogTemplate dialog{kMainDialog, "Gridbrawl", 544, 375, {.visible = true}, kFontFace, 8, {}};
  dialog.controls = {
      Placeholder(kFieldPlaceholder, {12, 23, 519, 343}),
      Placeholder(kPlayer1Placeholder, {6, 8, 130, 100}),
      Placeholder(kPlayer2Placeholder, {409, 8, 130, 100}),
      Placeholder(kControlPanelPlaceholder, {191, 8, 160, 95}),
  };
  return dialog;
}

ui::DialogTemplate ControlPanel() {
  // 160 by 95 is also the size of kControlPanelPlaceholder in the main dialog; change both
  // together, or the panel no longer fits its place.
  ui::DialogTemplate dialog{kControlPanel, "", 160, 95, {.thinSunkenEdge = true}, kFontFace, 8, {}};
  dialog.controls = {
      Button(kRestartButton, "Restart", {23, 26, 34, 12}),
      ScoreLabel(kPlayer1Score, {4, 79, 16, 11}),
      ScoreLabel(kPlayer2Score, {137, 79, 16, 11}),
      Button(kPauseButton, "Pause", {62, 26, 34, 12}),
      Button(kQuitButton, "Quit", {101, 26, 34, 12}),
      // Its title between the two scores: at the left, player 1's score box would cover it.
      Group("Score", {2, 74, 153, 18}, TextAlign::kCentre),
      {kLogoPicture, ControlKind::kBitmap, "", {33, 1, 93, 20}, {.border = true}, kLogo},
      {kSoundCheckBox, ControlKind::kAutoCheckBox, "Sound", {5, 40, 36, 10}, kTabStop, 0},
      {kVolumeSlider, ControlKind::kSlider, "", {42, 40, 56, 10}, kTabStop, 0},
      // The first line clear of the group's title, the second above the group's bottom edge.
      KeysLabel(kPlayer1DriveKeys, {8, 57, 68, 8}),
      KeysLabel(kPlayer2KickKey, {86, 65, 68, 8}),
      KeysLabel(kPlayer2DriveKeys, {86, 57, 68, 8}),
      Group("Controls", {3, 47, 154, 28}),
      KeysLabel(kPlayer1KickKey, {8, 65, 68, 8}),
      WrittenLabel(kPlayer1ScoreName, "Player 1", {22, 80, 36, 8}),
      WrittenLabel(kPlayer2ScoreName, "Player 2", {101, 80, 34, 8}),
  };
  return dialog;
}

ui::DialogTemplate AboutBox() {
  // The goal counts in the texts come from the rules' constants, so a changed rule shows here
  // without an edit.
  ui::DialogTemplate dialog{kAboutBox, "About Gridbrawl", 173, 151, {}, kFontFace, 8, {}};
  dialog.controls = {
      {ui::kIdOk, ControlKind::kDefaultPushButton, "OK", {59, 105, 50, 14}, kTabStop, 0},
      {kNoId, ControlKind::kIcon, "", {76, 3, 20, 20}, {}, kMainIcon},
      Label("Gridbrawl Version 1.0", {51, 27, 69, 8}, TextAlign::kCentre),
      Label("Your mission: Score " + std::to_string(rules::kWinningScore) + " goals against your opponent. ",
            {25, 53, 119, 21}),
      Label("Be warned: After one player scores " + std::to_string(rules::kBomberScore) +
                " points, things will start to get more interesting...",
            {26, 75, 120, 25}),
      Button(kHowToPlayButton, "How to play...", {49, 127, 70, 14}),
  };
  return dialog;
}

// One page on playing: the keys as bound now, steering, kicking, the bombers, the cameras' zoom.
ui::DialogTemplate HowToPlayBox() {
  ui::DialogTemplate dialog{kHowToPlayBox, "How to play", 262, 198, {}, kFontFace, 8, {}};
  const std::string goals = std::to_string(rules::kWinningScore);
  const std::string bomberGoals = std::to_string(rules::kBomberScore);
  // The two key lines start blank because the keys can be changed while the game runs. P, Esc, F1
  // and F11 are written out in the text, so a change to their handling must be repeated here.
  dialog.controls = {
      Label("Push or kick the ball into the other player's goal. The first to score " + goals +
                " goals wins the match, which then starts again from 0 : 0.",
            {7, 7, 248, 18}),
      Label("Keys (Controls... in the right-click menu changes them):", {7, 30, 248, 8}),
      WrittenLabel(kHowToPlayPlayer1Keys, "", {14, 41, 241, 8}),
      WrittenLabel(kHowToPlayPlayer2Keys, "", {14, 51, 241, 8}),
      Label("P pauses and resumes, Esc leaves, F1 opens the About box, F11 shows the game full screen.",
            {14, 61, 241, 18}),
      Label("A robot turns only while it moves: standing still, the turn keys do nothing. Backing up, it "
            "turns the other way, as a car does in reverse.",
            {7, 84, 248, 18}),
      Label("The kick shoots the robot's kicker out at its front: a ball it meets flies off faster than a "
            "push sends it. Face the ball with the kicker before you kick.",
            {7, 106, 248, 18}),
      Label("Once a player has scored " + bomberGoals +
                " goals, bombers cross the field. A robot caught by a bomb is wrecked, and its player loses "
                "the match.",
            {7, 128, 248, 18}),
      Label("In the two small cameras (player 1's at the left, player 2's at the right), drag sideways with "
            "the left mouse button to zoom in and out.",
            {7, 150, 248, 18}),
      {ui::kIdOk, ControlKind::kDefaultPushButton, "OK", {106, 176, 50, 14}, kTabStop, 0},
  };
  return dialog;
}

// Each player's commands in a group, a label and a key field a row; below, the held keys and a status line.
ui::DialogTemplate ControlsBox() {
  ui::DialogTemplate dialog{kControlsBox, "Controls", 262, 186, {}, kFontFace, 8, {}};
  // The position in this array is the command number passed to KeyFieldId, so reordering the words
  // would put a label beside another command's key.
  const char* const commands[] = {"Forward", "Backward", "Turn left", "Turn right", "Kick"};
  for (int player = 0; player < 2; ++player) {
    // Player 1's column starts at 7 and player 2's at 135. With groups 120 wide that leaves 8
    // units between them, and the second ends at 255, 7 short of the dialog's width.
    const int x = 7 + player * 128;
    // The 5 must stay equal to the number of words in commands; a larger bound would read past the
    // array.
    for (int command = 0; command < 5; ++command) {
      // Rows start at 20, 36, 52, 68 and 84. The last field ends at 98, inside the group, whose
      // bottom edge is at 104; a sixth row would need a taller group and everything below it moved
      // down.
      const int y = 20 + command * 16;
      dialog.controls.push_back(Button(KeyFieldId(player, command), "", {x + 53, y, 60, 14}));
      // Three units lower than the field, which centres the 8-unit text on the 14-unit button: (14
      // - 8) / 2 = 3.
      dialog.controls.push_back(Label(commands[command], {x + 7, y + 3, 44, 8}));
    }
    dialog.controls.push_back(Group(player == 0 ? "Player 1" : "Player 2", {x, 6, 120, 98}));
  }
  dialog.controls.push_back(Label("Keys the keyboard reports held now:", {7, 110, 248, 8}));
  // Written out in full because none of the helpers sets sunkenText.
  dialog.controls.push_back({kHeldKeysText, ControlKind::kStaticText, "", {7, 120, 248, 14}, {.sunkenText = true}, 0});
  dialog.controls.push_back(WrittenLabel(kControlsStatus, "", {7, 140, 248, 18}));
  dialog.controls.push_back(Button(kDefaultsButton, "Defaults", {7, 164, 50, 14}));
  dialog.controls.push_back(
      {ui::kIdOk, ControlKind::kDefaultPushButton, "OK", {151, 164, 50, 14}, kTabStop, 0});
  dialog.controls.push_back(Button(ui::kIdCancel, "Cancel", {205, 164, 50, 14}));
  return dialog;
}

// Lobby first, as both ways need it; then hosting, joining, and a status line for what goes on.
ui::DialogTemplate OnlineBox() {
  ui::DialogTemplate dialog{kOnlineBox, "Play online", 232, 278, {}, kFontFace, 8, {}};
  // The lobby, code and public name fields are push buttons with empty texts here, told apart by
  // their ids alone.
  dialog.controls = {
      Label("Lobby:", {7, 10, 30, 8}),
      Button(kOnlineLobbyField, "", {40, 7, 185, 14}),
      Group("Host a match", {7, 28, 218, 40}),
      Button(kOnlineHostButton, "Host", {14, 44, 50, 14}),
      {kOnlineCodeText, ControlKind::kStaticText, "", {70, 44, 90, 14}, {.sunkenText = true, .align = TextAlign::kCentre}, 0},
      Button(kOnlineCopyButton, "Copy", {168, 44, 50, 14}),
      Group("Join a match", {7, 74, 218, 38}),
      Label("Code:", {14, 92, 24, 8}),
      Button(kOnlineCodeField, "", {40, 89, 120, 14}),
      Button(kOnlineJoinButton, "Join", {168, 89, 50, 14}),
      WrittenLabel(kOnlineStatus, "", {7, 118, 218, 26}),
      Group("Public rooms", {7, 148, 218, 104}),
      Label("List mine as:", {14, 163, 52, 8}),
      Button(kOnlinePublicField, "", {68, 160, 150, 14}),
      Button(kOnlineWatchButton, "Watch a match", {7, 258, 70, 14}),
      Button(ui::kIdCancel, "Close", {175, 258, 50, 14}),
  };
  // The public rooms group ends at y 252. Four rows fit, the last from 228 to 242; a fifth would
  // end at 258, so raising kOnlineRoomRows beyond four needs a taller group and dialog.
  for (int row = 0; row < kOnlineRoomRows; ++row) {
    const int y = 180 + 16 * row;
    // Row ids count up from a base, so kOnlineRoomRows ids in a row must be kept free after
    // kOnlineRoomText, and likewise after kOnlineRoomButton. The same offset in both ties a room's
    // text to its Join button.
    dialog.controls.push_back(WrittenLabel(kOnlineRoomText + row, "", {14, y + 3, 162, 10}));
    dialog.controls.push_back(Button(kOnlineRoomButton + row, "Join", {178, y, 40, 14}));
  }
  return dialog;
}

// Gathers every dialog, image and menu text under its id. The dialogs' texts are fixed at this
// point; anything that varies later is written into the controls of an opened dialog.
ui::ResourceSet MakeResources() {
  ui::ResourceSet set;
  set.AddDialog(MainDialog());
  set.AddDialog(ControlPanel());
  set.AddDialog(AboutBox());
  set.AddDialog(ControlsBox());
  set.AddDialog(HowToPlayBox());
  set.AddDialog(OnlineBox());
  // The ids tie these files to the controls that show them: kMainIcon in the About box, kLogo on
  // the control panel.
  set.AddImage(kMainIcon, "icon-32.png");
  set.AddImage(kLogo, "logo.png");
  // The & marks the letter that picks the entry from the keyboard. The eight texts use eight
  // different letters: A, C, P, O, K, E, N and H; a new entry should take another one.
  set.AddString(kAboutEntryText, "&About Gridbrawl...");
  set.AddString(kControlsEntryText, "&Controls...");
  set.AddString(kHowToPlayEntryText, "How to &play...");
  set.AddString(kOnlineEntryText, "Play &online...");
  set.AddString(kPlayer2KeyboardText, "Player 2 at the &keyboard");
  set.AddString(kPlayer2EasyText, "Player 2 by the computer, &easy");
  set.AddString(kPlayer2NormalText, "Player 2 by the computer, &normal");
  set.AddString(kPlayer2HardText, "Player 2 by the computer, &hard");
  return set;
}

}  // namespace

const ui::ResourceSet& GameResources() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost nothing. Being local, it does not depend on the order in which other
  // files' static objects are set up.
  static const ui::ResourceSet set = MakeResources();
  return set;
}

}  // namespace resources
