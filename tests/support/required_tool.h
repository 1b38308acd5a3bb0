// A program that a test runs (soffice, weston, …), found on PATH.
#pragma once

#include <QString>

namespace support {

// The program's path; stops the test with its name where it is missing, since the tests' Debian
// package list holds it.
QString requiredTool(const char* name);

} // namespace support
