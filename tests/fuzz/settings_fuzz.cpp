// Fuzz target: a settings file either gives keys that pass the checks or names what is wrong, and what
// is written back reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ini_document.h"
#include "input/key_bindings_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  IniDocument document;
  std::string problem;
  if (!IniDocument::Parse(text, document, problem)) {
    if (problem.empty()) __builtin_trap();  // a refusal must say why
    return 0;
  }
  input::KeyBindings keys = input::KeyBindings::Defaults();
  if (!input::ReadKeyBindings(document, keys, problem)) {
    if (problem.empty() || !(keys == input::KeyBindings::Defaults())) __builtin_trap();
    return 0;
  }
  if (!keys.Check(problem)) __builtin_trap();
  input::WriteKeyBindings(keys, document);
  IniDocument again;
  input::KeyBindings reread = input::KeyBindings::Defaults();
  if (!IniDocument::Parse(document.Format(), again, problem) || !input::ReadKeyBindings(again, reread, problem) ||
      !(reread == keys)) {
    __builtin_trap();
  }
  return 0;
}
