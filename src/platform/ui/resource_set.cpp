// Resource lookup.
#include "platform/ui/resource_set.h"

#include <utility>

namespace ui {
namespace {

// Keeps dialogs, image paths and strings in maps by id and gives the window layer one current set.
// Adding an id again replaces its entry. Install stores only the pointer, so the set must outlive
// its use; with none installed, Current returns an empty set in which every lookup misses.
const ResourceSet* installed = nullptr;

template <typename Map>
const typename Map::mapped_type* Find(const Map& map, unsigned id) {
  const auto found = map.find(id);
  // Points into the map itself: adding other ids leaves it valid.
  return found != map.end() ? &found->second : nullptr;
}

}  // namespace

void ResourceSet::AddDialog(const DialogTemplate& dialog) { dialogs_[dialog.id] = dialog; }

void ResourceSet::AddImage(unsigned id, std::string path) { images_[id] = std::move(path); }

void ResourceSet::AddString(unsigned id, std::string text) { strings_[id] = std::move(text); }

const DialogTemplate* ResourceSet::FindDialog(unsigned id) const { return Find(dialogs_, id); }

const std::string* ResourceSet::FindImagePath(unsigned id) const { return Find(images_, id); }

std::string ResourceSet::LoadString(unsigned id) const {
  const std::string* text = Find(strings_, id);
  return text != nullptr ? *text : std::string();
}

void ResourceSet::Install(const ResourceSet* resources) { installed = resources; }

const ResourceSet& ResourceSet::Current() {
  static const ResourceSet empty;
  return installed != nullptr ? *installed : empty;
}

}  // namespace ui
