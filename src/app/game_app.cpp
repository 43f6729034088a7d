// The program run: the modal main dialog, then the keyboard and the sound released.
#include "app/game_app.h"

#include <cstdio>

bool GameApp::InitInstance() {
  GameDialog dialog(services_);
  lastResult_ = dialog.RunModal();
  dialog.LeaveOnlineMatch();
  exitStatus_ = dialog.ExitStatus();
  // Only the close box and Esc end with cancel; Quit destroys the window without it.
  if (lastResult_ == ui::kIdCancel) dialog.ReleaseInput();
  std::string error;
  if (!dialog.SaveRecording(error)) std::fprintf(stderr, "gridbrawl: %s\n", error.c_str());
  if (services_.samplePlayer != nullptr) services_.samplePlayer->Free();
  return false;
}
