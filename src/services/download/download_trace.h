// "save\dltrace.log": one line for each irregular transfer event of this run.
#pragma once

#include <string>

void ClearTrace();

// Appends `line` and a line feed. The line is dropped when the file cannot be opened.
void AppendTrace(const std::string& line);
