// The statement reader and the dispatcher.
#include "reverse/script_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "reverse/error_log.h"
#include "reverse/lexer.h"
#include "reverse/parsers.h"

namespace {

// Blank, tab, line feed, vertical tab, form feed and carriage return.
bool IsSpace(unsigned char c) {
  return c <= ' ' && ((0x100003E00ull >> c) & 1) != 0;
}

bool IsGo(std::string_view word) {
  return word.size() == 2 && (word[0] == 'g' || word[0] == 'G') &&
         (word[1] == 'o' || word[1] == 'O');
}

}  // namespace

bool cScriptFile::Fill() {
  if (atEnd_ || !stream_) {
    atEnd_ = true;
    return false;
  }
  len_ = std::fread(buffer_, 1, sizeof buffer_, stream_);
  pos_ = 0;
  if (len_ == 0) atEnd_ = true;
  return len_ > 0;
}

std::size_t cScriptFile::ReadWord(std::string& word, std::size_t keep, std::size_t stopAfter) {
  word.clear();
  for (;;) {
    if (pos_ == len_ && !Fill()) return 0;
    while (pos_ < len_ && IsSpace(buffer_[pos_])) ++pos_;
    if (pos_ < len_) break;
  }
  std::size_t length = 0;
  for (;;) {
    std::size_t start = pos_;
    std::size_t limit = stopAfter ? std::min(len_, pos_ + (stopAfter - length)) : len_;
    while (pos_ < limit && !IsSpace(buffer_[pos_])) ++pos_;
    std::size_t n = pos_ - start;
    if (word.size() < keep)
      word.append(reinterpret_cast<const char*>(buffer_) + start, std::min(n, keep - word.size()));
    length += n;
    if (stopAfter && length == stopAfter) return length;
    if (pos_ < len_) return length;  // at the white space after the word
    if (!Fill()) return length;
  }
}

void cScriptFile::GrowText() {
  const std::size_t needed = textLength_ + WORD_ROOM;
  const std::size_t capacity = std::max({needed, textCapacity_ * 2, std::size_t{1024}});
  auto grown = std::make_unique<char[]>(capacity);
  if (textLength_) std::memcpy(grown.get(), text_.get(), textLength_);
  text_ = std::move(grown);
  textCapacity_ = capacity;
}

bool cScriptFile::NextStatement() {
  if (textCapacity_ < WORD_ROOM) GrowText();
  textLength_ = 0;
  text_[0] = '\0';
  for (;;) {
    const unsigned char* p = buffer_ + pos_;
    const unsigned char* end = buffer_ + len_;
    while (p < end && IsSpace(*p)) ++p;
    if (p == end) {
      if (!Fill()) return false;
      continue;
    }
    if (textLength_ + WORD_ROOM > textCapacity_) GrowText();
    // The first word is the one that finds the statement empty: words are never empty.
    const bool first = textLength_ == 0;
    char* out = text_.get() + textLength_;
    if (!first) *out++ = ' ';
    char* const word = out;
    // Bytes are copied while they are scanned, up to the kept length.
    const unsigned char* keepEnd =
        p + std::min(STATEMENT_WORD_LIMIT + 1, static_cast<std::size_t>(end - p));
    while (p < keepEnd && !IsSpace(*p)) *out++ = static_cast<char>(*p++);
    std::size_t length = static_cast<std::size_t>(out - word);
    if (p == end || !IsSpace(*p)) {
      // The word goes on past the kept length or the buffer: the rest is
      // counted, and copied while there is room.
      for (;;) {
        const unsigned char* q = p;
        while (q < end && !IsSpace(*q)) ++q;
        const std::size_t n = static_cast<std::size_t>(q - p);
        const std::size_t room =
            STATEMENT_WORD_LIMIT + 1 - std::min(length, STATEMENT_WORD_LIMIT + 1);
        std::memcpy(out, p, std::min(n, room));
        out += std::min(n, room);
        length += n;
        p = q;
        if (p < end) break;  // at the white space after the word
        const bool more = Fill();
        p = buffer_;  // an empty buffer at the end of the file
        if (!more) break;
        end = buffer_ + len_;
      }
    }
    pos_ = static_cast<std::size_t>(p - buffer_);
    if (length > STATEMENT_WORD_LIMIT) {
      // The long word itself is not tested for a terminator.
      textLength_ = 0;
      text_[0] = '\0';
      SkipStatement(*this);
      return false;
    }
    textLength_ = static_cast<std::size_t>(out - text_.get());
    *out = '\0';
    const char last = out[-1];
    if (last == ';' || last == '/' || (!first && IsGo(std::string_view(word, length)))) return true;
  }
}

bool ReadStatement(cScriptFile& file, std::string& text) {
  const bool complete = file.NextStatement();
  text.assign(file.Statement(), file.StatementLength());
  return complete;
}

void SkipStatement(cScriptFile& file) {
  std::string piece;
  for (;;) {
    if (file.ReadWord(piece, SKIP_PIECE_LENGTH, SKIP_PIECE_LENGTH) == 0) return;
    if (piece.find_first_of(";/") != std::string::npos) return;
    std::size_t n = piece.size();
    if (n >= 2 && (piece[n - 2] == 'g' || piece[n - 2] == 'G') &&
        (piece[n - 1] == 'o' || piece[n - 1] == 'O'))
      return;
  }
}

void ParseStatement(cScriptContext& context, cScriptNode* root, const char* statement) {
  const char* cur = statement;
  if (MatchKeyword(cur, "create ")) {
    if (MatchKeyword(cur, "table ")) {
      ParseCreateTable(context, root, cur);
      return;
    }
    int flags = 0;
    if (MatchKeyword(cur, "unique ")) flags |= INDEX_FLAG_UNIQUE;
    MatchKeyword(cur, "nonclustered ");
    if (MatchKeyword(cur, "clustered ")) flags |= INDEX_FLAG_CLUSTERED;
    MatchKeyword(cur, "hashed ");
    if (MatchKeyword(cur, "index "))
      ParseCreateIndex(context, root, flags, cur);
    else
      LogUnrecognized(context.log, statement);
    return;
  }
  if (MatchKeyword(cur, "alter ")) {
    std::string table;
    if (!MatchKeyword(cur, "table ") || !ReadName(cur, table)) {
      LogUnrecognized(context.log, statement);
      return;
    }
    MatchKeyword(cur, "with ");
    MatchKeyword(cur, "nocheck ");
    MatchKeyword(cur, "add ");
    if (MatchKeyword(cur, "constraint ")) {
      std::string constraint;
      ReadName(cur, constraint);  // optional: none when no name can be read
      const char* afterName = cur;
      if (MatchKeyword(cur, "primary ") && MatchKeyword(cur, "key")) {
        ParseAlterPrimaryKey(context, root, table, constraint, cur);
        return;
      }
      cur = afterName;
      if (MatchKeyword(cur, "foreign ") && MatchKeyword(cur, "key")) {
        ParseAlterForeignKey(context, root, table, constraint, cur);
        return;
      }
    } else {
      const char* afterAdd = cur;
      if (MatchKeyword(cur, "primary ") && MatchKeyword(cur, "key")) {
        ParseAlterPrimaryKey(context, root, table, "", cur);
        return;
      }
      cur = afterAdd;
      if (MatchKeyword(cur, "foreign ") && MatchKeyword(cur, "key ")) {
        std::string name;
        ReadName(cur, name);
        ParseAlterForeignKey(context, root, table, name, cur);
        return;
      }
    }
    LogUnrecognized(context.log, statement);
    return;
  }
  if (MatchKeyword(cur, "exec ") && MatchKeyword(cur, "sp_addtype ")) {
    ParseAddType(context, root, cur);
    return;
  }
  LogUnrecognized(context.log, statement);
}

void ParseScriptFile(cScriptContext& context, cScriptNode* root, std::FILE* script) {
  cScriptFile file(script);
  // A UTF-8 byte-order mark is no part of the first statement.
  int c0 = std::fgetc(script);
  if (c0 == 0xEF) {
    int c1 = std::fgetc(script), c2 = c1 == 0xBB ? std::fgetc(script) : EOF;
    if (c1 != 0xBB || c2 != 0xBF) std::rewind(script);
  } else if (c0 != EOF) {
    std::ungetc(c0, script);
  }
  while (!file.AtEnd()) {
    if (file.NextStatement()) ParseStatement(context, root, file.Statement());
  }
}

bool ParseScript(cScriptContext& context, cScriptNode* root, const std::string& scriptPath,
                 std::string* error) {
  if (!OpenErrorLog(context.log, scriptPath, error)) return false;
  std::FILE* script = std::fopen(scriptPath.c_str(), "rb");
  if (!script) {
    if (error) *error = "cannot open the script " + scriptPath + ": " + std::strerror(errno);
    CloseErrorLog(context.log);
    return false;
  }
  ParseScriptFile(context, root, script);
  std::fclose(script);
  return true;
}
