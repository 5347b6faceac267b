#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// The engine keeps all text as UTF-8.
namespace tsql {

// Text from a client. With character translation off, the module sends the six Turkish letters
// outside Latin-1 as their code page 1254 values; a Turkish server stores them as the letters.
std::string FromClient(const QString& text);
// The same into `result`, whose memory it uses.
void FromClient(const QString& text, std::string& result);
QString ToQString(std::string_view text);

// The form in which names are compared: ASCII letters in upper case.
std::string KeyOf(std::string_view name);
std::string KeyOf(const QString& name);

// Between two `quote`s, with those inside doubled.
std::string Quoted(std::string_view text, char quote = '"');
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
// An empty text has no parts.
std::vector<std::string> Split(std::string_view text, char separator);

std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

// Reads the character at `at` and moves past it.
char32_t NextCharacter(const char*& at, const char* end);
std::string Encode(char32_t character);
std::size_t CountCharacters(std::string_view text);
// The byte at which character number `count`, from 0, starts; the size if there are fewer.
std::size_t SkipCharacters(std::string_view text, std::size_t count);

// A positive number that is the same for the same text in every run.
int StableHash(std::string_view text);

}  // namespace tsql
