// The program's resources as the window layer looks them up: dialog templates, pictures and strings by id.
#pragma once

#include <map>
#include <string>

#include "platform/ui/dialog_template.h"

namespace ui {

class ResourceSet {
 public:
  void AddDialog(const DialogTemplate& dialog);
  // A picture resource is a PNG file, looked up relative to the current folder.
  void AddImage(unsigned id, std::string path);
  void AddString(unsigned id, std::string text);

  const DialogTemplate* FindDialog(unsigned id) const;
  const std::string* FindImagePath(unsigned id) const;
  // Empty when there is no such string.
  std::string LoadString(unsigned id) const;

  // The set the window layer uses; the program installs its own at start-up.
  static void Install(const ResourceSet* resources);
  static const ResourceSet& Current();

 private:
  std::map<unsigned, DialogTemplate> dialogs_;
  std::map<unsigned, std::string> images_;
  std::map<unsigned, std::string> strings_;
};

}  // namespace ui
