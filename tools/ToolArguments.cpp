#include "tools/ToolArguments.h"

#include "skinfiles/sStoreUtils.h"

#include <algorithm>
#include <sstream>

namespace {

struct TUsageShape
{
    std::vector<std::string> Operands;
    std::vector<std::string> Options;
};

TUsageShape ShapeOf(const char* usage)
{
    TUsageShape shape;
    std::istringstream words(usage);
    for (std::string word; words >> word;) {
        if (!word.starts_with('[')) {
            shape.Operands.push_back(word);
            continue;
        }
        std::istringstream choices(word.substr(1, word.size() - 2));
        for (std::string option; std::getline(choices, option, '|');)
            shape.Options.push_back(option);
    }
    return shape;
}

// "-" alone names standard input or output by custom; anything else with a
// leading dash is meant as an option.
bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

std::string Joined(const std::vector<std::string>& words, std::size_t from, const char* last)
{
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i)
        text += (i == from ? "" : i + 1 == words.size() ? last : ", ") + words[i];
    return text;
}

std::string OnlyOneOf(const std::vector<std::string>& options)
{
    if (options.size() == 1)
        return options.front() + " is given twice";
    return "give only one of " + Joined(options, 0, " and ");
}

std::string TooMany(const std::vector<std::string>& extra)
{
    if (extra.size() == 1)
        return EchoQuoted(extra.front()) + " is one argument too many";
    std::vector<std::string> quoted;
    for (const std::string& arg : extra)
        quoted.push_back(EchoQuoted(arg));
    return Joined(quoted, 0, " and ") + " are " + std::to_string(extra.size()) + " arguments too many";
}

} // namespace

TResult<TToolArguments> ParseToolArguments(const char* usage, const std::vector<std::string>& args)
{
    using TParsed = TResult<TToolArguments>;
    const TUsageShape shape = ShapeOf(usage);
    TToolArguments parsed;
    std::vector<std::string> extra;
    for (const std::string& arg : args) {
        if (!LooksLikeOption(arg)) {
            (parsed.Operands.size() < shape.Operands.size() ? parsed.Operands : extra).push_back(arg);
            continue;
        }
        if (std::find(shape.Options.begin(), shape.Options.end(), arg) == shape.Options.end())
            return TParsed::Failure(EchoText(arg) + " is not an option");
        if (!parsed.Option.empty())
            return TParsed::Failure(OnlyOneOf(shape.Options));
        parsed.Option = arg;
    }
    if (!extra.empty())
        return TParsed::Failure(TooMany(extra));
    const std::size_t given = parsed.Operands.size();
    if (given < shape.Operands.size())
        return TParsed::Failure(Joined(shape.Operands, given, " and ") +
                                (shape.Operands.size() - given == 1 ? " is missing" : " are missing"));
    return parsed;
}
