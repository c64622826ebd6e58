#pragma once
// The lexical pieces that the catalogue readers share.
#include <string>
#include <vector>

namespace msgcat {

// Splits a line into blank-separated tokens; a double-quoted part (with \" and \\) belongs to
// the token it stands in and keeps its quotes. False for an unterminated quote.
bool Tokenize(const std::string& line, std::vector<std::string>& out);

// "..." -> its content with \" \\ and \n resolved; false when the token is not quoted.
bool Unquote(const std::string& tok, std::string& out);

// A whole token as a number of that base.
bool ParseInt(const std::string& s, int base, long& v);

}  // namespace msgcat
