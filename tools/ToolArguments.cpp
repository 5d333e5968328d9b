/*
 * Turns a usage line into a shape of operand names, options and bracket groups, then reads the
 * arguments against that shape. ShapeOf splits the usage at brackets and AddGroup splits each
 * bracket at its bars. ParseToolArguments looks up each dashed argument in the shape, marks its
 * group as taken, and takes the next argument as the value when the option names one. Option
 * errors stop the reading at once. Surplus and missing operands are reported only after every
 * argument has been read.
 */
#include "tools/ToolArguments.h"

#include "skinfiles/sStoreUtils.h"

#include <sstream>

namespace {

struct TOptionShape
{
    std::string Name;
    std::string ValueName; // "" for an option without a value
    std::size_t Group = 0; // options of one bracket exclude each other
};

struct TUsageShape
{
    std::vector<std::string> Operands;
    std::vector<TOptionShape> Options;
    std::vector<std::vector<std::string>> Groups; // option names by bracket
};

std::vector<std::string> Words(std::string_view text)
{
    std::istringstream stream{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

void AddGroup(TUsageShape& shape, std::string_view bracket)
{
    std::vector<std::string>& group = shape.Groups.emplace_back();
    // Letting start reach the bracket's size reads the piece after the last bar. For
    // "--folders|--packed" (size 18), the first bar is at 9 and gives "--folders". The next find
    // fails, so bar becomes 18 and the piece is "--packed". Then start is 19 and the loop ends.
    for (std::size_t start = 0; start <= bracket.size();) {
        const std::size_t bar = std::min(bracket.find('|', start), bracket.size());
        const std::vector<std::string> words = Words(bracket.substr(start, bar - start));
        if (!words.empty()) {
            // The first word is the option name and a second word names its value; any further
            // words are dropped. An empty piece, as in "a||b", adds no option.
            shape.Options.push_back({words[0], words.size() > 1 ? words[1] : "", shape.Groups.size() - 1});
            group.push_back(words[0]);
        }
        start = bar + 1;
    }
}

TUsageShape ShapeOf(std::string_view usage)
{
    TUsageShape shape;
    while (!usage.empty()) {
        // Text before the next bracket holds operands. When no bracket is left, open is the
        // usage's size and all the rest is operands.
        const std::size_t open = std::min(usage.find('['), usage.size());
        for (std::string& operand : Words(usage.substr(0, open)))
            shape.Operands.push_back(std::move(operand));
        if (open == usage.size())
            break;
        // A bracket with no closing "]" runs to the end of the usage, and remove_prefix then
        // empties it, which ends the loop.
        const std::size_t close = std::min(usage.find(']', open), usage.size());
        AddGroup(shape, usage.substr(open + 1, close - open - 1));
        usage.remove_prefix(std::min(close + 1, usage.size()));
    }
    return shape;
}

const TOptionShape* FindOption(const TUsageShape& shape, const std::string& name)
{
    for (const TOptionShape& option : shape.Options)
        if (option.Name == name)
            return &option;
    return nullptr;
}

// "-" alone names standard input or output by custom; anything else with a
// leading dash is meant as an option.
bool LooksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

std::string Joined(const std::vector<std::string>& words, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i)
        text += (i == from ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
    return text;
}

std::string OnlyOneOf(const std::vector<std::string>& group)
{
    // A group of one option can only clash with itself, so the message says it was given twice.
    return group.size() == 1 ? group.front() + " is given twice" : "give only one of " + Joined(group, 0);
}

std::string TooMany(const std::vector<std::string>& extra)
{
    std::vector<std::string> quoted;
    for (const std::string& arg : extra)
        quoted.push_back(EchoQuoted(arg));
    if (extra.size() == 1)
        return quoted.front() + " is one argument too many";
    return Joined(quoted, 0) + " are " + std::to_string(extra.size()) + " arguments too many";
}

std::string Missing(const std::vector<std::string>& operands, std::size_t given)
{
    return Joined(operands, given) + (operands.size() - given == 1 ? " is missing" : " are missing");
}

} // namespace

std::string TToolArguments::Value(std::string_view option) const
{
    const auto found = Options.find(std::string(option));
    return found == Options.end() ? std::string() : found->second;
}

TResult<TToolArguments> ParseToolArguments(std::string_view usage, const std::vector<std::string>& args)
{
    using TParsed = TResult<TToolArguments>;
    const TUsageShape shape = ShapeOf(usage);
    TToolArguments parsed;
    std::vector<bool> groupTaken(shape.Groups.size());
    std::vector<std::string> extra;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!LooksLikeOption(arg)) {
            (parsed.Operands.size() < shape.Operands.size() ? parsed.Operands : extra).push_back(arg);
            continue;
        }
        const TOptionShape* option = FindOption(shape, arg);
        if (!option)
            return TParsed::Failure(EchoText(arg) + " is not an option");
        // Every option belongs to exactly one group, so this check also catches the same option
        // given twice.
        if (groupTaken[option->Group])
            return TParsed::Failure(OnlyOneOf(shape.Groups[option->Group]));
        groupTaken[option->Group] = true;
        std::string value;
        if (!option->ValueName.empty()) {
            // An empty next argument counts as no value. A non-empty one is taken as the value
            // even when it starts with a dash.
            if (i + 1 == args.size() || args[i + 1].empty())
                return TParsed::Failure(arg + ": " + option->ValueName + " is missing");
            // Advancing i here keeps the value from being read again as an operand or an option.
            value = args[++i];
        }
        parsed.Options.emplace(arg, std::move(value));
    }
    // Extra only fills once every operand slot is taken, so at most one of these two failures can
    // apply.
    if (!extra.empty())
        return TParsed::Failure(TooMany(extra));
    if (parsed.Operands.size() < shape.Operands.size())
        return TParsed::Failure(Missing(shape.Operands, parsed.Operands.size()));
    return parsed;
}
