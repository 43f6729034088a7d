// The texture set's file names: the position in the table is the texture number.
#pragma once

inline constexpr const char* TextureFiles[] = {
    "Textures/transparent.png",
    "Textures/gbBumper.png",
    "Textures/gb.png",
    "Textures/gbRadar.png",
    "Textures/gbBomber.png",
    "Textures/gbBomberShadow.png",
    "Textures/gbSplat.png",
    "Textures/gbTrashed.png",
    "Textures/gbField.png",
    "Textures/gbLeft.png",
    "Textures/gbRight.png",
    "Textures/gbLightB.png",
    "Textures/gbLightR.png",
    "Textures/gbFlash.png",
    "Textures/gbPlayer1.png",
    "Textures/gbPlayer2.png",
    "Textures/gbGoal.png",
    "Textures/gb2.png",
    "Textures/gbLeft2.png",
    "Textures/gbRight2.png",
    nullptr,
};

// The names before the terminating null entry.
inline constexpr int kTextureFileCount = static_cast<int>(sizeof TextureFiles / sizeof TextureFiles[0]) - 1;
static_assert(kTextureFileCount == 20);
