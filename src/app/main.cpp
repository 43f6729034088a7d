// Starts Gridbrawl: SDL's window layer, the SDL graphics, keyboard and sound, then the game's dialog.
#include <SDL.h>

#include <cstdio>
#include <memory>

#include "app/game_app.h"
#include "app/game_resources.h"
#include "platform/sdl_graphics.h"
#include "platform/sdl_input_system.h"
#include "platform/sdl_sample_player.h"
#include "platform/ui/sdl_message_sink.h"
#include "platform/ui/window_system.h"
#include "render/render_context.h"
#include "report/message_box.h"

int main(int, char**) {
  ui::WindowSystem& windows = ui::WindowSystem::Get();
  if (!windows.Startup()) {
    std::fprintf(stderr, "gridbrawl: no display to open the game window on: %s\n", SDL_GetError());
    return 1;
  }
  ui::ResourceSet::Install(&resources::GameResources());
  ui::SdlMessageSink messageBoxes;
  report::SetMessageSink(&messageBoxes);
  RenderContext::SetGraphicsCreator(platform::CreateSdlGraphics);

  platform::SdlSamplePlayer samplePlayer;
  GameServices services;
  services.createInputSystem = [] { return std::make_unique<platform::SdlInputSystem>(); };
  services.samplePlayer = &samplePlayer;
  {
    GameApp app(services);
    app.InitInstance();
  }
  // The graphics object goes before SDL does; the rest of the shared state would go at exit anyway.
  RenderContext::Get().ReleaseAll();
  report::SetMessageSink(nullptr);
  windows.Shutdown();
  SDL_Quit();
  return 0;
}
