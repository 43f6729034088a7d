// The game's window resources: the three dialog templates, the icon and logo, the About entry's text.
#pragma once

#include "platform/ui/resource_set.h"

namespace resources {

constexpr const char* kAppTitle = "Gridbrawl";

// Dialog templates.
constexpr unsigned kMainDialog = 129;
constexpr unsigned kControlPanel = 901;
constexpr unsigned kAboutBox = 101;

// Pictures.
constexpr unsigned kMainIcon = 128;
constexpr unsigned kLogo = 134;

// Strings, and the system-menu command the About entry sends.
constexpr unsigned kAboutEntryText = 101;
constexpr unsigned kAboutCommand = 0x10;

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

// Every resource, with the pictures looked up relative to the current folder (the game's data folder).
const ui::ResourceSet& GameResources();

}  // namespace resources
