#pragma once

#include <string>
#include <string_view>

// Turkish, case-insensitive and accent-sensitive. Stored indexes depend on this order: never change it.
namespace tsql {

// Trailing blanks do not count.
int CompareText(std::string_view left, std::string_view right);

// `escape` is 0 when the pattern has no escape character.
bool Like(std::string_view text, std::string_view pattern, char32_t escape);
// What every text that matches the pattern starts with.
std::string_view LikePrefix(std::string_view pattern);

// The position of `wanted` in characters from 0, or -1.
long FindText(std::string_view text, std::string_view wanted);

std::string UpperText(std::string_view text);
std::string LowerText(std::string_view text);

}  // namespace tsql
