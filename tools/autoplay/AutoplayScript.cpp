/*
 * Turns the text of an autoplay script into a flat list of steps. ParseAutoplayScript walks the
 * lines, drops comments and blanks, and handles repeat and end itself with a stack of open blocks.
 * Any other line goes to ParseLine, which chooses the command by the first word, checks its
 * arguments with the small parsers above it and fills one step. A complaint travels back as text,
 * an empty string meaning success, and the first one ends the parse with the line's number in
 * front.
 */
#include "AutoplayScript.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "app/File.h"

namespace {
std::string Trim(const std::string& text)
{
    // The carriage return is in the set because getline leaves it on lines that end in CR LF. Text
    // of nothing but blanks comes back empty.
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return std::string();
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// '#' starts a comment at the start of a line or after a blank.
std::string StripComment(const std::string& line)
{
    // "text a#b" keeps its '#', while "text a #b" is cut to "text a " and loses the last blank in
    // Trim. A word to type can therefore not begin with '#'.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    // Runs of whitespace count as one separator, so no word is ever empty; blank text gives an
    // empty list.
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// What follows the first count words of text, trimmed: the free text of text, key, log and file commands.
std::string RestAfterWords(const std::string& text, int count)
{
    size_t at = 0;
    // Each round skips blanks and then one word, leaving at on the blank behind it. "expect log
    // two  words" with count 2 gives "two  words": the spacing inside survives, which joining the
    // split words again would lose.
    for (int i = 0; i < count; ++i) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string::npos) return std::string();
        at = text.find_first_of(" \t", at);
        if (at == std::string::npos) return std::string();
    }
    return Trim(text.substr(at));
}

bool ParseInt(const std::string& word, int& value)
{
    // On an empty word strtol would stop at the terminator at once, and the test of *end below
    // would take it for a number.
    if (word.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise count against this word.
    errno = 0;
    char* end = nullptr;
    long parsed = strtol(word.c_str(), &end, 10);
    // Refuses trailing characters, as in "12px". The limit of a million either way makes the cast
    // to int exact and leaves room for later sums and products of coordinates, such as those of a
    // drag. On failure value is left as it was.
    if (errno != 0 || *end != '\0' || parsed < -1000000 || parsed > 1000000) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool EqualsNoCase(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// "Alt+F4", "Ctrl+Shift+s", "Keypad +": modifier prefixes, then an SDL key name.
bool ParseKey(const std::string& text, SDL_Keycode& key, Uint16& modifiers)
{
    struct Prefix {
        const char* name;
        Uint16 modifier;
    };
    static const Prefix kPrefixes[] = {{"Shift", KMOD_LSHIFT}, {"LShift", KMOD_LSHIFT}, {"RShift", KMOD_RSHIFT},
                                       {"Ctrl", KMOD_LCTRL},   {"LCtrl", KMOD_LCTRL},   {"RCtrl", KMOD_RCTRL},
                                       {"Alt", KMOD_LALT},     {"LAlt", KMOD_LALT},     {"RAlt", KMOD_RALT},
                                       {"Gui", KMOD_LGUI}};
    std::string rest = text;
    modifiers = KMOD_NONE;
    // Takes off one modifier a round. "Ctrl+Shift+s" becomes "Shift+s", then "s", which has no '+'
    // and ends the loop with both modifiers set.
    for (bool stripped = true; stripped;) {
        stripped = false;
        size_t plus = rest.find('+');
        // A '+' at the very end is part of the key name, not a separator: "Keypad +" stays whole,
        // and "Ctrl++" leaves "+" as the key.
        if (plus == std::string::npos || plus + 1 >= rest.size()) break;
        for (const Prefix& p : kPrefixes) {
            // If no prefix matches, stripped stays false, the loop ends and SDL gets the remaining
            // text as it is.
            if (!EqualsNoCase(rest.substr(0, plus), p.name)) continue;
            modifiers |= p.modifier;
            rest = rest.substr(plus + 1);
            stripped = true;
            break;
        }
    }
    key = SDL_GetKeyFromName(rest.c_str());
    return key != SDLK_UNKNOWN;
}

bool ParseButton(const std::vector<std::string>& words, size_t at, Uint8& button)
{
    // The button is optional. Without the word, button keeps the value the caller gave it, which
    // for a new step is the left one.
    if (words.size() <= at) return true;
    if (words.size() > at + 1) return false;
    if (words[at] == "left") {
        button = SDL_BUTTON_LEFT;
        return true;
    }
    if (words[at] == "right") {
        button = SDL_BUTTON_RIGHT;
        return true;
    }
    return false;
}

bool ParsePoints(const std::vector<std::string>& words, size_t count, std::vector<int>& points)
{
    // words[0] is the command itself, so the numbers start at 1. Extra words are not refused here;
    // ParseLine checks for them after this call.
    if (words.size() < 1 + count) return false;
    for (size_t i = 1; i <= count; ++i) {
        int value = 0;
        if (!ParseInt(words[i], value)) return false;
        points.push_back(value);
    }
    return true;
}

// Empty when the line is a good command (step filled), else what is wrong with it.
std::string ParseLine(const std::string& line, AutoplayStep_t& step)
{
    const std::vector<std::string> words = Split(line);
    // The line must hold at least one word. ParseAutoplayScript sees to that by skipping empty
    // lines before it calls.
    const std::string& name = words[0];
    auto exactly = [&](size_t count) { return words.size() == count; };

    if (name == "wait") {
        step.mCommand = AutoplayCommand::Wait;
        char* end = nullptr;
        if (!exactly(2)) return "wait takes the seconds to wait";
        step.mSeconds = strtod(words[1].c_str(), &end);
        // isfinite is needed for "nan", which strtod accepts and which is neither below 0 nor
        // above 3600, so the range test alone would let it through.
        if (*end != '\0' || !std::isfinite(step.mSeconds) || step.mSeconds < 0.0 || step.mSeconds > 3600.0)
            return "wait takes a number of seconds from 0 to 3600";
        return std::string();
    }
    if (name == "fps") {
        step.mCommand = AutoplayCommand::Fps;
        // Below 10 a frame would be longer than the game's longest step, and game time would be lost.
        if (!exactly(2) || !ParseInt(words[1], step.mCount) || step.mCount < 10 || step.mCount > 240)
            return "fps takes the frames a second of game time, from 10 to 240";
        return std::string();
    }
    // One row for each command that begins with coordinates: how many numbers it takes, and
    // whether a button may follow them.
    struct PointerCommand {
        const char* name;
        AutoplayCommand command;
        size_t coordinates;
        bool button;
    };
    static const PointerCommand kPointerCommands[] = {
        {"move", AutoplayCommand::Move, 2, false},
        {"down", AutoplayCommand::Down, 2, true},
        {"up", AutoplayCommand::Up, 2, true},
        {"click", AutoplayCommand::Click, 2, true},
        {"dclick", AutoplayCommand::DoubleClick, 2, false},
        {"drag", AutoplayCommand::Drag, 4, true},
    };
    for (const PointerCommand& c : kPointerCommands) {
        if (name != c.name) continue;
        step.mCommand = c.command;
        std::string usage = std::string(c.name) + (c.coordinates == 4 ? " takes X1 Y1 X2 Y2" : " takes X Y") +
                            (c.button ? " and optionally left or right" : "");
        if (!ParsePoints(words, c.coordinates, step.mPoints)) return usage;
        // With a button allowed, ParseButton also checks the word count: in "drag 0 0 50 50 right"
        // it looks at word 5. Without one the count must be exact, so "move 10 20" has to be three
        // words.
        if (c.button ? !ParseButton(words, 1 + c.coordinates, step.mButton) : words.size() != 1 + c.coordinates)
            return usage;
        return std::string();
    }
    if (name == "wheel") {
        step.mCommand = AutoplayCommand::Wheel;
        if (!exactly(2) || !ParseInt(words[1], step.mCount) || step.mCount == 0 || std::abs(step.mCount) > 1000)
            return "wheel takes a non-zero number of notches (negative: towards the player)";
        return std::string();
    }
    if (name == "text") {
        step.mCommand = AutoplayCommand::Text;
        // Taken from the line rather than from the split words, so that double blanks inside the
        // text are typed as written.
        step.mText = RestAfterWords(line, 1);
        if (step.mText.empty()) return "text takes the text to type";
        return std::string();
    }
    if (name == "key") {
        step.mCommand = AutoplayCommand::Key;
        step.mText = RestAfterWords(line, 1);
        if (step.mText.empty() || !ParseKey(step.mText, step.mKey, step.mModifiers))
            return "key takes an SDL key name, optionally after Ctrl+, Shift+, Alt+ or Gui+";
        return std::string();
    }
    if (name == "focus") {
        step.mCommand = AutoplayCommand::Focus;
        if (!exactly(2) || (words[1] != "lost" && words[1] != "gained")) return "focus takes lost or gained";
        step.mGained = words[1] == "gained";
        return std::string();
    }
    if (name == "click-on") {
        step.mCommand = AutoplayCommand::ClickOn;
        step.mText = RestAfterWords(line, 1);
        if (step.mText.empty()) return "click-on takes the name of a control";
        return std::string();
    }
    if (name == "shot" || name == "window-shot") {
        step.mCommand = name == "shot" ? AutoplayCommand::Shot : AutoplayCommand::WindowShot;
        step.mText = RestAfterWords(line, 1);
        if (step.mText.empty()) return name + " takes the name of the PNG file to write";
        return std::string();
    }
    if (name == "dump" || name == "quit") {
        step.mCommand = name == "dump" ? AutoplayCommand::Dump : AutoplayCommand::Quit;
        if (!exactly(1)) return name + " takes nothing";
        return std::string();
    }
    if (name == "expect") {
        // The one form of expect with only two words, so it has to be handled before the check for
        // three.
        if (words.size() == 2 && words[1] == "quit") {
            step.mCommand = AutoplayCommand::ExpectQuit;
            return std::string();
        }
        if (words.size() < 3)
            return "expect takes quit, or screen, popup, no-popup, log, file, memory-steady, changed, unchanged "
                   "or loops-playing and what to look for";
        const std::string& kind = words[1];
        if (kind == "screen" || kind == "popup" || kind == "no-popup") {
            step.mCommand = kind == "screen"  ? AutoplayCommand::ExpectScreen
                            : kind == "popup" ? AutoplayCommand::ExpectPopup
                                              : AutoplayCommand::ExpectNoPopup;
            if (!exactly(3)) return "expect " + kind + " takes one window id or name";
            step.mText = words[2];
            return std::string();
        }
        if (kind == "log") {
            step.mCommand = AutoplayCommand::ExpectLog;
            // Cannot be empty: the check above has already made sure of a third word.
            step.mText = RestAfterWords(line, 2);
            return std::string();
        }
        if (kind == "memory-steady") {
            step.mCommand = AutoplayCommand::ExpectMemorySteady;
            const char* usage = "expect memory-steady takes the kilobytes the peak may still grow by, and the minute "
                                "of game time from whose end it counts (1 unless given)";
            step.mMinute = 1;
            // An allowance of 0 is valid and means no growth at all. The minute must be at least
            // 1, because TAutoplay uses minute - 1 as an index into its samples.
            if ((!exactly(3) && !exactly(4)) || !ParseInt(words[2], step.mCount) || step.mCount < 0) return usage;
            if (exactly(4) && (!ParseInt(words[3], step.mMinute) || step.mMinute < 1)) return usage;
            return std::string();
        }
        if (kind == "changed" || kind == "unchanged") {
            step.mCommand = kind == "changed" ? AutoplayCommand::ExpectChanged : AutoplayCommand::ExpectUnchanged;
            const std::string usage = "expect " + kind + " takes a shot written earlier and a rectangle X Y W H";
            // Seven words are expect, the kind, the shot and four numbers, so the name of the shot
            // cannot contain blanks.
            if (!exactly(7)) return usage;
            step.mText = words[2];
            for (size_t i = 3; i < 7; ++i) {
                int value = 0;
                // X and Y become pixel indices in the frame later on, so negative values are
                // refused here.
                if (!ParseInt(words[i], value) || value < 0) return usage;
                step.mPoints.push_back(value);
            }
            // A rectangle without area would compare no pixels, and "unchanged" would pass
            // whatever the screen showed.
            if (step.mPoints[2] == 0 || step.mPoints[3] == 0) return usage;
            return std::string();
        }
        if (kind == "loops-playing") {
            step.mCommand = AutoplayCommand::ExpectLoopsPlaying;
            if (!exactly(3) || !ParseInt(words[2], step.mCount) || step.mCount < 0)
                return "expect loops-playing takes the number of endless sounds and music tracks that play";
            return std::string();
        }
        if (kind == "file") {
            step.mCommand = AutoplayCommand::ExpectFile;
            step.mText = RestAfterWords(line, 2);
            // Execute later joins this name to the user folder just as it stands, so the check
            // belongs here.
            if (!IsSafeResourceName(step.mText)) return "expect file takes a name inside the user folder";
            return std::string();
        }
        return "expect takes quit, screen, popup, no-popup, log, file, memory-steady, changed, unchanged or "
               "loops-playing";
    }
    return "unknown command";
}
}  // namespace

// Steps are appended to whatever the caller passes in. After a mistake the steps read up to that
// point are still there, so the caller has to go by the answer; error is written only on failure.
bool ParseAutoplayScript(const std::string& text, std::vector<AutoplayStep_t>& steps, std::string& error)
{
    // A soak of hours is a few thousand lines repeated; more steps than this is a mistaken count.
    constexpr size_t kMostSteps = 2000000;
    struct OpenRepeat {
        int line;
        int times;
        size_t first;  // the block's first step
    };
    // Used as a stack with the innermost block last, so end closes the latest repeat.
    std::vector<OpenRepeat> open;
    std::istringstream in(text);
    int number = 0;
    auto fail = [&](int line, const std::string& wrong, const std::string& source) {
        error = std::to_string(line) + ": " + wrong + ": " + source;
        return false;
    };
    for (std::string raw; std::getline(in, raw);) {
        // Counts blank and comment lines too, so the number agrees with a text editor's.
        ++number;
        std::string line = Trim(StripComment(raw));
        if (line.empty()) continue;
        const std::vector<std::string> words = Split(line);
        if (words[0] == "repeat") {
            int times = 0;
            if (words.size() != 2 || !ParseInt(words[1], times) || times < 1)
                return fail(number, "repeat takes how many times to play the lines up to its end", line);
            open.push_back({number, times, steps.size()});
            continue;
        }
        if (words[0] == "end") {
            if (words.size() != 1) return fail(number, "end takes nothing", line);
            if (open.empty()) return fail(number, "end without a repeat", line);
            // Copied, not referenced, because pop_back destroys the element.
            const OpenRepeat block = open.back();
            open.pop_back();
            const size_t length = steps.size() - block.first;
            // Compares the finished size of the block with the room left behind the steps before
            // it. With 10 steps before it, a block of 3 played 4 times needs 12 of the 1999990
            // left. Inner blocks are already written out at this point, so an outer repeat counts
            // them in full.
            if (length * static_cast<size_t>(block.times) > kMostSteps - block.first)
                return fail(number, "the repeat makes more than " + std::to_string(kMostSteps) + " steps", line);
            // A separate copy, because inserting into steps may reallocate it and leave iterators
            // into it dangling. The block already stands there once, so the loop starts at 1: 4
            // times means 3 insertions.
            const std::vector<AutoplayStep_t> body(steps.begin() + block.first, steps.end());
            for (int i = 1; i < block.times; ++i) steps.insert(steps.end(), body.begin(), body.end());
            continue;
        }
        AutoplayStep_t step;
        // Repeated copies keep this number, so a failure in a later round still names the line in
        // the script.
        step.mLine = number;
        step.mSource = line;
        std::string wrong = ParseLine(line, step);
        if (!wrong.empty()) return fail(number, wrong, line);
        steps.push_back(step);
    }
    if (!open.empty())
        return fail(open.back().line, "repeat without an end", "repeat " + std::to_string(open.back().times));
    return true;
}
