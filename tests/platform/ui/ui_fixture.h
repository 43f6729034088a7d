// A window system on SDL's offscreen video driver, with a test dialog template installed.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"
#include "platform/ui/sdl_events.h"
#include "platform/ui/resource_set.h"
#include "platform/ui/styles.h"
#include "platform/ui/window_system.h"

namespace ui_test {

// Gives each test a freshly started window system and two dialog templates to create windows from.
// A derived fixture calls UiTest::SetUp before creating windows and destroys them before
// UiTest::TearDown, which shuts the window system down.
constexpr unsigned kTestDialog = 500;
constexpr unsigned kTestDialogWithOk = 501;
constexpr int kStaticId = 20;
constexpr int kButtonId = 30;

inline ui::ResourceSet TestResources() {
  ui::ResourceSet resources;
  ui::DialogTemplate plain;
  plain.id = kTestDialog;
  plain.caption = "Test";
  plain.width = 200;
  plain.height = 100;
  plain.controls.push_back({kStaticId, ui::ControlKind::kStaticText, "Static", {10, 10, 40, 20}, 0, 0, 0});
  // Positions are in dialog units, 1.5 pixels across and 1.625 down: x 60 becomes 90 and y 10
  // becomes 16. Tests click at such pixels, so moving a control breaks them.
  plain.controls.push_back(
      {kButtonId, ui::ControlKind::kPushButton, "Push", {60, 10, 40, 14}, 0, 0, 0});
  resources.AddDialog(plain);
  ui::DialogTemplate withOk = plain;
  withOk.id = kTestDialogWithOk;
  withOk.controls.push_back(
      {ui::kIdOk, ui::ControlKind::kDefaultPushButton, "OK", {60, 60, 50, 14}, {.tabStop = true}, 0});
  resources.AddDialog(withOk);
  return resources;
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The software renderer: no GL driver to load, and what was composed stays readable.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_TRUE(ui::WindowSystem::Get().Startup()) << SDL_GetError();
    ui::ResourceSet::Install(&resources_);
  }
  void TearDown() override {
    ui::ResourceSet::Install(nullptr);
    ui::WindowSystem::Get().Shutdown();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }

  // Dispatches at once, past SDL's queue, so a test can check the effect on the next line.
  static void Send(const SDL_Event& event) { ui::WindowSystem::Get().Dispatch(event); }


  // Installed by address, so it must outlive the installation that TearDown ends.
  ui::ResourceSet resources_ = TestResources();
};

}  // namespace ui_test
