// JSON text with commas placed by the writer, strings escaped, and non-finite floats written as null.
#include "trace/json_writer.h"

#include <cmath>
#include <cstdio>

namespace trace {

// Appends JSON to one string, with a single flag deciding whether the next item needs a comma
// first. Opening a bracket or writing a key clears the flag; a finished value or closed bracket
// sets it, so nesting needs no stack. Callers must pair Begin with End and put a Key before each
// object member.
void JsonWriter::Separate() {
  if (needsComma_) text_ += ',';
  needsComma_ = true;
}

void JsonWriter::Open(char bracket) {
  Separate();
  text_ += bracket;
  needsComma_ = false;
}

void JsonWriter::Close(char bracket) {
  text_ += bracket;
  needsComma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
  Open('{');
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  Close('}');
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Open('[');
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  Close(']');
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  // Value adds any comma, the quotes and the escapes; clearing the flag afterwards keeps a comma
  // from following the colon.
  Value(name);
  text_ += ':';
  needsComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::Value(float v) {
  Separate();
  if (!std::isfinite(v)) {
    text_ += "null";  // JSON has no infinities; a match never makes them, but a --set could
    return *this;
  }
  char buffer[32];
  // Nine significant digits are enough to identify any float uniquely.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  text_ += buffer;
  return *this;
}

JsonWriter& JsonWriter::Value(int v) {
  Separate();
  text_ += std::to_string(v);
  return *this;
}

JsonWriter& JsonWriter::Value(bool v) {
  Separate();
  text_ += v ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view v) {
  Separate();
  text_ += '"';
  for (char c : v) {
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      text_ += escape;
    } else {
      text_ += c;
    }
  }
  text_ += '"';
  return *this;
}

}  // namespace trace
