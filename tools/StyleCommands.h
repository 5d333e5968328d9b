#pragma once

#include "tools/ToolCommand.h"

// style: choose the skin programs using the style plugin wear (live), and
// show what a program would wear.
std::vector<TToolCommand> StyleCommands();
