// The game's window resources: the three dialog templates, the icon and logo, the About entry's text.
#pragma once

#include <iterator>

#include "platform/ui/resource_set.h"

namespace resources {

constexpr const char* kAppTitle = "Gridbrawl";
// The caption of the reports about the settings file.
constexpr const char* kSettingsCaption = "Gridbrawl settings";
constexpr const char* kProgramCaption = "Gridbrawl player 2 program";

// Dialog templates.
constexpr unsigned kMainDialog = 129;
constexpr unsigned kControlPanel = 901;
constexpr unsigned kAboutBox = 101;
constexpr unsigned kControlsBox = 102;
constexpr unsigned kHowToPlayBox = 103;
constexpr unsigned kOnlineBox = 104;

// Pictures.
constexpr unsigned kMainIcon = 128;
constexpr unsigned kLogo = 134;

// Strings, and the system-menu command the About entry sends.
constexpr unsigned kAboutEntryText = 101;
constexpr unsigned kAboutCommand = 0x10;
constexpr unsigned kControlsEntryText = 102;
constexpr unsigned kControlsCommand = 0x20;
constexpr unsigned kHowToPlayEntryText = 103;
constexpr unsigned kHowToPlayCommand = 0x30;
constexpr unsigned kOnlineEntryText = 104;
constexpr unsigned kOnlineCommand = 0x40;

// The right-click menu's choice of who drives player 2: the strings, and the commands they send.
constexpr unsigned kPlayer2KeyboardText = 110;
constexpr unsigned kPlayer2EasyText = 111;
constexpr unsigned kPlayer2NormalText = 112;
constexpr unsigned kPlayer2HardText = 113;
constexpr unsigned kPlayer2KeyboardCommand = 0x1100;
constexpr unsigned kPlayer2EasyCommand = 0x1110;
constexpr unsigned kPlayer2NormalCommand = 0x1120;
constexpr unsigned kPlayer2HardCommand = 0x1130;

// Main dialog placeholders.
constexpr int kFieldPlaceholder = 1010;
constexpr int kPlayer1Placeholder = 1011;
constexpr int kPlayer2Placeholder = 1012;
constexpr int kControlPanelPlaceholder = 1009;

// Control panel.
constexpr int kRestartButton = 1019;
constexpr int kPlayer1Score = 1018;
constexpr int kPlayer2Score = 1020;
constexpr int kPauseButton = 1017;
constexpr int kQuitButton = 1022;
constexpr int kLogoPicture = 134;
constexpr int kSoundCheckBox = 1027;
constexpr int kVolumeSlider = 1028;
// The reminder of the keys, one layout for both players whatever their keys: the four driving keys in a
// row as W A S D reads, the kick below them.
constexpr int kPlayer1DriveKeys = 1040;
constexpr int kPlayer1KickKey = 1042;
constexpr int kPlayer2DriveKeys = 1043;
constexpr int kPlayer2KickKey = 1044;
// Whose score each box is.
constexpr int kPlayer1ScoreName = 1045;
constexpr int kPlayer2ScoreName = 1046;
// Those labels in that order, each with the words the template gives it for the default keys.
struct KeyLabel {
  int id;
  const char* defaultWords;
};
inline constexpr KeyLabel kKeyLabels[] = {
    {kPlayer1DriveKeys, "W A S D"},
    {kPlayer1KickKey, "Left ctrl key"},
    {kPlayer2DriveKeys, "Arrow keys"},
    {kPlayer2KickKey, "Right ctrl key"},
};
// The player each label of the keys belongs to, in the order above.
inline constexpr int kKeyLabelPlayer[] = {0, 0, 1, 1};
static_assert(std::size(kKeyLabelPlayer) == std::size(kKeyLabels));

// Controls dialog: a key field for each of a player's five commands in command order, player 1's first.
constexpr int kFirstKeyField = 1100;
constexpr int kKeyFieldCount = 10;
constexpr int kHeldKeysText = 1110;
constexpr int kControlsStatus = 1111;
constexpr int kDefaultsButton = 1112;
constexpr int KeyFieldId(int player, int command) { return kFirstKeyField + player * 5 + command; }
constexpr bool IsKeyField(int id) { return id >= kFirstKeyField && id < kFirstKeyField + kKeyFieldCount; }
constexpr int KeyFieldIndex(int id) { return id - kFirstKeyField; }

// The About box's way to the How to play page.
constexpr int kHowToPlayButton = 1120;
// How to play: the players' keys as they are bound now.
constexpr int kHowToPlayPlayer1Keys = 1121;
constexpr int kHowToPlayPlayer2Keys = 1122;

// Play online: the lobby's address, hosting with the room's code and a way to copy it, joining by a
// code, and what is happening.
constexpr int kOnlineLobbyField = 1130;
constexpr int kOnlineHostButton = 1131;
constexpr int kOnlineCodeText = 1132;
constexpr int kOnlineCopyButton = 1133;
constexpr int kOnlineCodeField = 1134;
constexpr int kOnlineJoinButton = 1135;
constexpr int kOnlineStatus = 1136;
constexpr int kOnlineWatchButton = 1137;
// The public list: the name a hosted room is listed under, and a row of text and a button per room,
// "Join" while it waits and "Watch" while it is played.
constexpr int kOnlinePublicField = 1138;
constexpr int kOnlineRoomRows = 4;
constexpr int kOnlineRoomText = 1140;    // to 1143, a row each
constexpr int kOnlineRoomButton = 1150;  // to 1153

// Every resource, with the pictures looked up relative to the current folder (the game's data folder).
const ui::ResourceSet& GameResources();

}  // namespace resources
