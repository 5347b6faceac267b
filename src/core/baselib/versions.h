#pragma once

#include <QString>

// Whether the company database is approved for this version; from_file asks it of this library instead.
bool IsVersionAtLeast(int major, int minor, int release, bool from_file = false);
bool IsVersionAtLeast404();
bool IsVersionAtLeast502();
bool IsVersionAtLeast5010();

// Each number padded with zeros to the width, with points between.
QString FormatVersion(int major, int minor, int release, int width);

struct FileVersion {
  int major = 0;
  int minor = 0;
  int release = 0;
  int build = 0;
};

// The version of a library, of this one for an empty name; zeros when it has none.
FileVersion GetFileVersionNumbers(const QString& file_name = {});
QString GetFileVersionStr(const QString& file_name = {});

// The full path of this library.
QString GetModuleFileNameStr();
QString GetMainAppVersion();

// Kind 0 tests the build number of the older sign-on library, kind 1 the release of the newer one.
bool IsSsoComVersionAtLeast(int kind, int number);
