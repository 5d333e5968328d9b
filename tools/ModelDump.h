#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TsSkinModel;

// A printable tree of the in-memory skin model, keyed by the model's field
// names in the model's order.
struct TDumpNode
{
    // Stream: a list whose count items are made one at a time while written.
    enum class Kind { Null, Integer, Real, Boolean, Text, List, Record, Stream };

    Kind kind = Kind::Null;
    long long integer = 0;
    double real = 0;
    bool boolean = false;
    std::string text;
    std::vector<TDumpNode> items;
    std::vector<std::pair<std::string, TDumpNode>> fields;
    std::size_t count = 0;
    std::function<TDumpNode(std::size_t)> item;
};

// With hexColors, colours read "#RRGGBB" instead of the stored integers.
TDumpNode ModelNode(const TsSkinModel& model, bool hexColors);

// Writes the tree to out as JSON (records as objects in field order, 8-bit
// text as the Latin-1 characters it stands for) or as indented "name: value"
// lines (control characters in text written as \xNN). Written piece by piece:
// the arrays of a huge skin are never held as a whole tree or text. False
// when out could not be written.
bool WriteDumpJson(const TDumpNode& node, std::FILE* out);
bool WriteDumpText(const TDumpNode& node, std::FILE* out);
