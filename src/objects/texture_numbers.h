// Texture numbers: positions in every view's texture set, the same picture in every view.
#pragma once

constexpr int kTextureTransparent = 0;
constexpr int kTextureBumper = 1;
constexpr int kTextureRobot = 2;
constexpr int kTextureRadar = 3;
constexpr int kTextureBomber = 4;
constexpr int kTextureBomberShadow = 5;
constexpr int kTextureSplat = 6;
constexpr int kTextureTrashed = 7;
constexpr int kTextureField = 8;
constexpr int kTextureLeft = 9;
constexpr int kTextureRight = 10;
constexpr int kTextureLightB = 11;
constexpr int kTextureLightR = 12;
constexpr int kTextureFlash = 13;
constexpr int kTexturePlayer1 = 14;
constexpr int kTexturePlayer2 = 15;
constexpr int kTextureGoal = 16;
// Player 2's robot in its own paint: drawn in place of kTextureRobot, kTextureLeft and kTextureRight.
constexpr int kTextureRobot2 = 17;
constexpr int kTextureLeft2 = 18;
constexpr int kTextureRight2 = 19;
constexpr int kTextureCount = 20;
