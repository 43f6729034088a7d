// A small JSON writer for the trace: objects, arrays, and floats that read back to the same bits.
#pragma once

#include <string>
#include <string_view>

namespace trace {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the next member of an object.
  JsonWriter& Key(std::string_view name);
  JsonWriter& Value(float v);  // %.9g
  JsonWriter& Value(int v);
  JsonWriter& Value(bool v);
  JsonWriter& Value(std::string_view v);
  // Without this a string literal would pick the bool overload.
  JsonWriter& Value(const char* v) { return Value(std::string_view(v)); }

  const std::string& Text() const { return text_; }

 private:
  void Separate();
  void Open(char bracket);
  void Close(char bracket);
  std::string text_;
  bool needsComma_ = false;
};

}  // namespace trace
