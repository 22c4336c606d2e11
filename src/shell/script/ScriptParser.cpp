/*
 * Turns the text of a driver script into a list of checked steps, or into the first error with its
 * line number. Parse cuts the script into lines, Split cuts a line into words, and LineReader
 * matches the words against the grammar of the step's verb and fills in a ScriptStep. Errors
 * travel as text: an empty string means that all is well so far, and the first message ends the
 * parse.
 */
#include "shell/script/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace folimo {

namespace {
// The words of one line; when error is set, words holds just those read before the fault.
struct Words {
    std::vector<std::string> words;
    std::string error;
};

// Splits a line into words; a "#" outside quotes ends it.
Words Split(std::string_view line) {
    Words out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // This test is made where a word starts. A "#" further in belongs to the word, so the node
        // path Shop/#2 comes through whole.
        if (c == '#') break;
        std::string word;
        // A quote opens a quoted text only as the first character of a word. A push value with
        // spaces therefore needs the whole pair in quotes, as in "title=two words".
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // The backslash is dropped before a quote or another backslash; before anything
                // else it stays, so \n remains two characters.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                    continue;
                }
                word += d;
            }
            if (!closed) {
                out.error = "the quote is not closed";
                return out;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // An empty pair of quotes adds an empty word here, which keeps the positions of the words
        // after it.
        out.words.push_back(std::move(word));
    }
    return out;
}

// The number has to take up the whole word: "5" is read, while "5s" is refused because from_chars
// stops at the s. A leading plus sign is refused too.
std::optional<double> Number(const std::string& word) {
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Checks the words of one line by position, with the verb at 0, and writes what they say into the
// caller's step. The step is held by reference and must outlive the reader.
class LineReader {
public:
    LineReader(std::vector<std::string> words, ScriptStep& step) : words_(std::move(words)), step_(step) {}

    bool Fill(std::string& error) {
        // There is a first word, since Parse skips lines without words before it comes here.
        const std::string& verb = words_[0];
        using K = ScriptStep::Kind;
        if (verb == "wait") return Wait(error);
        if (verb == "wait-panel") return Target(K::WaitPanel, error) && Within(2, error);
        if (verb == "wait-node") return Target(K::WaitNode, error) && Within(2, error);
        if (verb == "tap") return Target(K::Tap, error) && End(2, error);
        if (verb == "tap-text") return Target(K::TapText, error) && End(2, error);
        if (verb == "drag") return Drag(error);
        // The && chains read from left to right and stop at the first part that fails, so error
        // holds the message of that part.
        if (verb == "type") return Target(K::Type, error) && Word(2, "the text to type", step_.text, error) && End(3, error);
        if (verb == "back") return Plain(K::Back, error);
        if (verb == "snapshot") return Target(K::Snapshot, error) && End(2, error);
        if (verb == "assert-panel") return Target(K::AssertPanel, error) && End(2, error);
        if (verb == "push") return Push(error);
        if (verb == "quit") return Plain(K::Quit, error);
        error = "unknown step \"" + verb + "\"";
        return false;
    }

private:
    // An empty word counts as missing, so a quoted empty text is refused as a target and as the
    // text to type. On failure out keeps its value.
    bool Word(std::size_t at, const char* what, std::string& out, std::string& error) const {
        if (at >= words_.size() || words_[at].empty()) {
            error = std::string("missing ") + what;
            return false;
        }
        out = words_[at];
        return true;
    }
    bool NumberAt(std::size_t at, const char* what, double& out, std::string& error) const {
        std::string word;
        if (!Word(at, what, word, error)) return false;
        const auto value = Number(word);
        if (!value) {
            error = std::string("\"") + word + "\" is not a number (" + what + ")";
            return false;
        }
        out = *value;
        return true;
    }
    // count is the number of words the step may have, verb included; the first word beyond them is
    // the one reported.
    bool End(std::size_t count, std::string& error) const {
        if (words_.size() <= count) return true;
        error = "unexpected \"" + words_[count] + "\"";
        return false;
    }
    bool Plain(ScriptStep::Kind kind, std::string& error) {
        step_.kind = kind;
        return End(1, error);
    }
    bool Target(ScriptStep::Kind kind, std::string& error) {
        step_.kind = kind;
        // The wording goes into the error message and has no effect on what is accepted.
        const char* what = kind == ScriptStep::Kind::WaitPanel || kind == ScriptStep::Kind::AssertPanel ? "panel name"
                           : kind == ScriptStep::Kind::TapText                                      ? "text"
                           : kind == ScriptStep::Kind::Snapshot                                     ? "file name"
                                                                                                    : "node path";
        return Word(1, what, step_.target, error);
    }
    // "within S s" after a wait's target.
    bool Within(std::size_t at, std::string& error) {
        // Target has passed before this, so at least two words exist and words_[at] can be read
        // once the size differs from at. With no time given, step_.within stays at -1, the mark
        // for the default time-out.
        if (words_.size() == at) return true;
        // A word stands at this position, so End fails and names it as unexpected.
        if (words_[at] != "within") return End(at, error);
        if (!NumberAt(at + 1, "seconds to wait", step_.within, error) || !Unit(at + 2, "s", error)) return false;
        // A negative value has to be refused, because the runner would take it for the default
        // time-out.
        if (step_.within < 0) {
            error = "a wait cannot be negative";
            return false;
        }
        // In "wait-panel Shop within 5 s" the time is word 3 and the unit word 4, so at is 2 and
        // five words are allowed.
        return End(at + 3, error);
    }
    bool Unit(std::size_t at, const char* unit, std::string& error) const {
        if (at < words_.size() && words_[at] == unit) return true;
        error = at < words_.size() ? "unknown unit \"" + words_[at] + "\"" : std::string("missing the unit ") + unit;
        return false;
    }
    bool Wait(std::string& error) {
        if (!NumberAt(1, "how long to wait", step_.number, error)) return false;
        if (words_.size() < 3) {
            error = "missing the unit (frames or s)";
            return false;
        }
        if (words_[2] == "frames" || words_[2] == "frame") {
            step_.kind = ScriptStep::Kind::WaitFrames;
            if (step_.number != static_cast<long long>(step_.number) || step_.number < 0) {
                error = "frames are a whole number";
                return false;
            }
        } else if (words_[2] == "s") {
            step_.kind = ScriptStep::Kind::WaitSeconds;
        } else {
            error = "unknown unit \"" + words_[2] + "\"";
            return false;
        }
        // Negative frames were turned down above, so this catches seconds.
        if (step_.number < 0) {
            error = "a wait cannot be negative";
            return false;
        }
        return End(3, error);
    }
    bool Drag(std::string& error) {
        step_.kind = ScriptStep::Kind::Drag;
        if (!Word(1, "node path", step_.target, error) || !NumberAt(2, "the drag's x", step_.number, error) ||
            !NumberAt(3, "the drag's y", step_.dy, error))
            return false;
        // Without a frame count, as in "drag Map/Pin 100 -50", the step keeps its default of 10
        // frames.
        if (words_.size() == 4) return true;
        double frames = 0;
        if (!NumberAt(4, "frames", frames, error) || !Unit(5, "frames", error)) return false;
        // A count of 2.5 becomes 2 in the cast, no longer equals itself and is refused.
        if (frames < 1 || frames != static_cast<int>(frames)) {
            error = "a drag takes a whole number of frames, at least 1";
            return false;
        }
        step_.frames = static_cast<int>(frames);
        return End(6, error);
    }

    // "push [opened] KEY=VALUE ...": the value may be empty, the key not.
    bool Push(std::string& error) {
        step_.kind = ScriptStep::Kind::Push;
        std::size_t at = 1;
        // The word counts as the flag directly after the verb; anywhere later it is read as a pair
        // and fails for want of an equals sign.
        if (at < words_.size() && words_[at] == "opened") {
            step_.opened = true;
            ++at;
        }
        for (; at < words_.size(); ++at) {
            const std::string& pair = words_[at];
            // The first equals sign splits the pair, so "url=a=b" gives the key url and the value
            // a=b. Repeated keys are all kept, in the order written.
            const auto equals = pair.find('=');
            if (equals == std::string::npos || equals == 0) {
                error = "\"" + pair + "\" is no KEY=VALUE pair";
                return false;
            }
            step_.data.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        }
        return true;
    }

    std::vector<std::string> words_;
    ScriptStep& step_;
};
}  // namespace

ScriptParse ScriptParser::Parse(std::string_view script) {
    ScriptParse out;
    int number = 0;
    // The <= gives the text after the last newline its turn, even when it is empty. For
    // "back\nquit", 9 characters long, pos goes 0, 5, 10 and the loop ends. An empty script yields
    // no steps and no error.
    for (std::size_t pos = 0; pos <= script.size();) {
        // Counted before blank lines are skipped, so the number matches the line in the script
        // file.
        ++number;
        // find gives npos on a last line without a newline; min turns that into the end of the
        // script.
        const std::size_t end = std::min(script.find('\n', pos), script.size());
        const std::string_view line = script.substr(pos, end - pos);
        pos = end + 1;
        Words words = Split(line);
        std::string error = std::move(words.error);
        // A line with an unclosed quote can have no words at all, so the error is looked at before
        // the line is skipped as blank.
        if (error.empty() && words.words.empty()) continue;
        ScriptStep step;
        step.line = number;
        step.source = std::string(line);
        while (!step.source.empty() && (step.source.back() == '\r' || step.source.back() == ' ')) step.source.pop_back();
        // The result of Fill can be dropped, because each path that returns false also sets error.
        if (error.empty()) LineReader(std::move(words.words), step).Fill(error);
        if (!error.empty()) {
            out.errorLine = number;
            out.error = std::move(error);
            // A script with a bad line gives no steps, so the good lines before it are not run on
            // their own.
            out.steps.clear();
            return out;
        }
        out.steps.push_back(std::move(step));
    }
    return out;
}

}  // namespace folimo
