// exec sp_addtype 'name', 'base type' [, ...]: a user data type.
#include <cstring>

#include "reverse/error_log.h"
#include "reverse/parsers.h"

bool ParseAddType(cScriptContext& context, cScriptNode* root, const char* text) {
  const char* cur = text;
  const char* open = std::strchr(cur, '\'');
  const char* close = open ? std::strchr(open + 1, '\'') : nullptr;
  if (!close) {
    LogParseError(context.log, "define USER DATA TYPE:", text, open ? open + 1 : cur);
    return false;
  }
  cScriptNode* type = AppendNode(root, NODE_USER_TYPE, std::string(open + 1, close));
  cur = std::strchr(close + 1, '\'');
  if (cur) {
    ++cur;
    // The words of the base type, joined without a separator.
    std::string base;
    for (;;) {
      while (*cur == ' ') ++cur;
      if (*cur == '\0') break;
      if (*cur == '\'') {
        AppendNode(type, NODE_TYPE, base);
        return true;
      }
      while (*cur != '\0' && *cur != ' ' && *cur != '\'') base += *cur++;
    }
  } else {
    cur = close + 1;
    while (*cur) ++cur;
  }
  RemoveLastNode(root);
  LogParseError(context.log, "define USER DATA TYPE:", text, cur);
  return false;
}
