// Reading an SQL script: cutting it into statements, recognising each by its
// leading keywords and handing it to its statement parser.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "reverse/script_context.h"
#include "reverse/script_tree.h"

constexpr std::size_t STATEMENT_WORD_LIMIT = 100;  // a longer word drops its statement

// A script being read, word by word. Does not own the stream.
class cScriptFile {
 public:
  explicit cScriptFile(std::FILE* stream) : stream_(stream) {}
  bool AtEnd() const { return atEnd_; }
  // Skips white space and reads the next word, keeping at most `keep` of its
  // characters in `word`; returns the word's whole length, 0 when the file
  // ends first. With `stopAfter`, the word is cut after that many characters
  // and the rest comes as the next word.
  std::size_t ReadWord(std::string& word, std::size_t keep, std::size_t stopAfter = 0);
  // Reads the next statement into Statement(), as ReadStatement below says.
  bool NextStatement();
  // The statement last read, NUL-terminated; valid until the next read.
  const char* Statement() const { return text_.get(); }
  std::size_t StatementLength() const { return textLength_; }

 private:
  bool Fill();
  // Makes room for WORD_ROOM more bytes of statement.
  void GrowText();
  // A blank, a kept word (the word limit + 1) and the NUL.
  static constexpr std::size_t WORD_ROOM = 1 + STATEMENT_WORD_LIMIT + 1 + 1;

  std::FILE* stream_;
  unsigned char buffer_[1 << 16];
  std::size_t pos_ = 0, len_ = 0;
  bool atEnd_ = false;
  // The statement being gathered. It grows with its words, never with the
  // length of one word, of which at most the word limit + 1 is kept.
  std::unique_ptr<char[]> text_;
  std::size_t textLength_ = 0, textCapacity_ = 0;
};

constexpr std::size_t SKIP_PIECE_LENGTH = 200;

// Reads words up to the end of a statement: a word ending in ";" or "/", or
// the word "go" (any case) after the first word. Words are joined by single
// spaces. False at the end of the file (text holds what was gathered, possibly
// nothing) or when a word is longer than 100 characters (the statement is
// skipped, text is empty). Memory does not grow with the length of a word.
bool ReadStatement(cScriptFile& file, std::string& text);
// Moves past the rest of the current statement.
void SkipStatement(cScriptFile& file);

// Classifies one statement by its leading keywords and runs its parser, or
// logs it as unrecognized.
void ParseStatement(cScriptContext& context, cScriptNode* root, const char* statement);
// Reads and dispatches every statement of the open script; entries go to the
// context's log as it stands.
void ParseScriptFile(cScriptContext& context, cScriptNode* root, std::FILE* script);
// Opens the context's log beside the script, then the script, and parses it.
// False, with the reason in *error when given, when either cannot be opened
// (the log is closed then); the log stays open for the later stages otherwise.
bool ParseScript(cScriptContext& context, cScriptNode* root, const std::string& scriptPath,
                 std::string* error = nullptr);
