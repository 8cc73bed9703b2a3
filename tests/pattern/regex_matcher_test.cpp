// The matcher against the platform's own regular-expression object.
#include "pattern/regex_matcher.h"

#include <windows.h>

#include <objbase.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// CoGetApartmentType succeeds only when COM is initialised on the calling thread, so this tells
// whether an initialisation is still in force.
bool IsComInitialisedOnThisThread() {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    return SUCCEEDED(CoGetApartmentType(&type, &qualifier));
}

// Runs `body` on a new thread whose COM the "platform" initialised first, as on the
// GUI thread, and checks afterwards that the matchers' initialisations and
// uninitialisations were paired: the platform's own initialisation is still in
// force, and one CoUninitialize ends it.
template <typename Body> void OnGuiLikeThread(Body body) {
    // body is captured by reference, and join returns only after the thread ends, so body outlives
    // every use. CoInitialize gives S_OK only for the first initialisation on a thread, which a
    // new thread must be. Counted through: the platform's initialisation makes 1, a matcher's Init
    // makes 2, its Dispose brings it back to 1, and the final CoUninitialize brings it to 0.
    std::thread([&] {
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        body();
        EXPECT_TRUE(IsComInitialisedOnThisThread()) << "a matcher uninitialised too often";
        CoUninitialize();
        EXPECT_FALSE(IsComInitialisedOnThisThread()) << "a matcher left COM initialised";
    }).join();
}

// A matcher made, initialised and disposed of as its user does it.
class LiveMatcher {
  public:
    // Init runs as soon as the matcher exists and Dispose runs in the destructor, so each test's
    // matcher pairs its COM calls once.
    LiveMatcher() : matcher_(std::make_unique<RegexMatcher>()) { matcher_->Init(); }
    ~LiveMatcher() { matcher_->Dispose(); }
    RegexMatcher* operator->() { return matcher_.get(); }
    RegexMatcher& operator*() { return *matcher_; }

  private:
    std::unique_ptr<RegexMatcher> matcher_;
};

// Installs itself as the call observer for its lifetime. Declared after the LiveMatcher in the
// tests, it misses the calls Init makes. It is destroyed first, so the observer is cleared before
// the matcher is disposed.
class CallRecorder : public CallObserver {
  public:
    CallRecorder() { SetCallObserver(this); }
    ~CallRecorder() override { SetCallObserver(nullptr); }
    void OnCall(const CallRecord& call) override { calls.push_back(call); }
    std::vector<CallRecord> calls;
};

// Two two-byte characters in front, so that character and byte offsets differ by 2.
const std::string Wide = "表格";

// An unset caseSensitive leaves the option out of Execute. n counts matches from 1. position is
// the expected zero-based byte offset of match n in the GBK subject, or -2 when there is no match
// n.
struct MatchCase {
    const char* pattern;
    std::string subject;
    std::optional<bool> caseSensitive;
    int n;
    const char* text;
    int position;
};

// Wide adds 4 bytes: the 2 in "A2" lies at 1, and in Wide + "A2" at 4 + 1 = 5. In Wide + "A1:" +
// Wide + "B5", the 5 lies at 4 + 3 + 4 + 1 = 12. An omitted or false caseSensitive ignores case,
// so the first match over "aA" is "a". In the case of the repeated two-byte character, the second
// match is found at byte 4.
const MatchCase MatchCases[] = {
    {"\\d+", "A2", {}, 1, "2", 1},
    {"\\d+", Wide + "A2", {}, 1, "2", 5},
    {"\\d+", "A1:B5", {}, 1, "1", 1},
    {"\\d+", "A1:B5", {}, 2, "5", 4},
    {"\\d+", Wide + "A1:B5", {}, 1, "1", 5},
    {"\\d+", Wide + "A1:" + Wide + "B5", {}, 2, "5", 12},
    {"A", "aA", true, 1, "A", 1},
    {"A", Wide + "aA", true, 1, "A", 5},
    {"A", Wide + "aA", {}, 1, "a", 4},
    {"A", Wide + "aA", false, 2, "A", 5},
    {"格", "表格格", {}, 2, "格", 4},
    {"\\d+", "A1:B5", {}, 0, "", -2},
    {"\\d+", "A1:B5", {}, 3, "", -2},
};

// n counts matches and k counts groups, both from 1. position is the byte offset of the sub-match
// text, found by searching the subject from the start of whole match n.
struct SubMatchCase {
    const char* pattern;
    std::string subject;
    int n, k;
    const char* text;
    int position;
};

// In "A22:B26", match 2 (B26) begins at byte 4, so group 1 lies at 4 and group 2 (26) at 5. Each
// Wide in front adds 4, so 26 after two of them lies at 13.
const SubMatchCase SubMatchCases[] = {
    {"([A-Z]+)(\\d+)", "A22:B26", 2, 1, "B", 4},
    {"([A-Z]+)(\\d+)", "A22:B26", 2, 2, "26", 5},
    {"([A-Z]+)(\\d+)", Wide + "A22:B26", 2, 1, "B", 8},
    {"([A-Z]+)(\\d+)", Wide + "A22:" + Wide + "B26", 2, 2, "26", 13},
    {"([A-Z]+)(\\d+)", "A22:B26", 1, 1, "A", 0},
    // The search starts at the whole match, so an earlier equal text wins.
    {"(\\d)(\\d)", "A22", 1, 2, "2", 1},
    {"(\\d)(\\d)", Wide + "A22", 1, 2, "2", 5},
    // Ignoring case, the search from the whole match stops at the same text in
    // another case before the sub-match.
    {"a(a)", "xAa", 1, 1, "a", 1},
    {"a(a)", Wide + "xAa", 1, 1, "a", 5},
    // A group that took part with no characters lies where its match begins.
    {"([A-Z]+)(x?)(\\d+)", "A22:B26", 2, 2, "", 4},
    {"([A-Z]+)(x?)(\\d+)", Wide + "A22:B26", 2, 2, "", 8},
    // No such sub-match, no such match, a group that took no part: no position.
    {"([A-Z]+)(\\d+)", "A22:B26", 2, 3, "", -2},
    {"([A-Z]+)(\\d+)", "A22:B26", 3, 1, "", -2},
    {"([A-Z]+)(x)?(\\d+)", "A22:B26", 2, 2, "", -2},
};

} // namespace

// The byte offsets in the tables hold only under code page 936; this test makes a wrong code page
// show up as its own failure.
TEST(RegexMatcher, RunsOnTheChineseCodePage) {
    EXPECT_EQ(GetACP(), 936u);
}

// The recorder starts after the matcher, so only Execute's calls are seen, and of them only
// property writes are kept, each with one argument. With every option left out, IgnoreCase,
// Multiline and Global are each written as -1 before the pattern.
TEST(RegexMatcher, ExecuteWithOptionsOmittedWritesTheDefaultsAndThePattern) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        CallRecorder recorder;
        EXPECT_TRUE(matcher->Execute("\\d+", "A2"));
        std::vector<std::string> puts;
        for (const CallRecord& call : recorder.calls) {
            if (call.kind == CallKind::Put) {
                ASSERT_EQ(call.args.size(), 1u);
                puts.push_back(call.member + "=" + call.args[0].value);
            }
        }
        EXPECT_EQ(puts, (std::vector<std::string>{"IgnoreCase=-1", "Multiline=-1", "Global=-1",
                                                  "Pattern=\\d+"}));
        EXPECT_EQ(matcher->GetMatchCount(), 1);
        EXPECT_EQ(matcher->GetMatch(1), "2");
    });
}

TEST(RegexMatcher, GivesMatchTextsWithTheirByteOffsetsInTheGbkSubject) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        for (const MatchCase& c : MatchCases) {
            matcher->Execute(c.pattern, c.subject, c.caseSensitive);
            // Seeded with a value no case expects, so a call that left it unwritten would fail.
            // The call without a position pointer must give the same text.
            int position = 12345;
            EXPECT_EQ(matcher->GetMatch(c.n, &position), c.text)
                << c.pattern << " over " << c.subject << " match " << c.n;
            EXPECT_EQ(position, c.position)
                << c.pattern << " over " << c.subject << " match " << c.n;
            EXPECT_EQ(matcher->GetMatch(c.n), c.text);
        }
    });
}

TEST(RegexMatcher, GivesSubMatchTextsWithTheirByteOffsetsFromTheWholeMatch) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        for (const SubMatchCase& c : SubMatchCases) {
            matcher->Execute(c.pattern, c.subject);
            // Seeded so that a position left unwritten fails the check below.
            int position = 12345;
            EXPECT_EQ(matcher->GetSubMatch(c.n, c.k, &position), c.text)
                << c.pattern << " over " << c.subject << " " << c.n << "," << c.k;
            EXPECT_EQ(position, c.position)
                << c.pattern << " over " << c.subject << " " << c.n << "," << c.k;
        }
    });
}

TEST(RegexMatcher, LeavesThePositionAloneWhenItIsNotAskedFor) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        matcher->Execute("\\d+", "A1:B5");
        // Started after Execute, so only the calls GetMatch makes are recorded. Without a position
        // pointer, no match's FirstIndex is read.
        CallRecorder recorder;
        EXPECT_EQ(matcher->GetMatch(2), "5");
        for (const CallRecord& call : recorder.calls)
            EXPECT_NE(call.member, "FirstIndex");
    });
}

TEST(RegexMatcher, CaseSensitiveTrueWritesIgnoreCaseFalseAndSearchesWithCase) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        CallRecorder recorder;
        // caseSensitive true must be written as IgnoreCase 0; then the upper-case A in aA is found
        // at byte 1, not the lower-case one at 0.
        matcher->Execute("A", "aA", true);
        ASSERT_FALSE(recorder.calls.empty());
        bool written = false;
        for (const CallRecord& call : recorder.calls) {
            if (call.kind == CallKind::Put && call.member == "IgnoreCase") {
                EXPECT_EQ(call.args.at(0).value, "0");
                written = true;
            }
        }
        EXPECT_TRUE(written);
        int position = -7;
        EXPECT_EQ(matcher->GetMatch(1, &position), "A");
        EXPECT_EQ(position, 1);
    });
}

TEST(RegexMatcher, TurnsQuotePlaceholdersIntoQuotesOnlyWhenAsked) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        // With the last argument true, each placeholder in the pattern is replaced with a double
        // quote before the pattern is set, so the stored pattern reads back with quotes and group
        // 1 captures 42.
        EXPECT_TRUE(matcher->Execute("#引号(\\d+)#引号", "x=\"42\"", {}, {}, {}, true));
        EXPECT_EQ(matcher->GetPattern(), "\"(\\d+)\"");
        EXPECT_EQ(matcher->GetSubMatch(1, 1), "42");
        // With that argument omitted, the placeholder stays literal and nothing in the subject
        // matches; with false, it matches the same text in the subject once.
        matcher->Execute("#引号(\\d+)#引号", "x=\"42\"");
        EXPECT_EQ(matcher->GetPattern(), "#引号(\\d+)#引号");
        EXPECT_EQ(matcher->GetMatchCount(), 0);
        matcher->Execute("#引号", "#引号", {}, {}, {}, false);
        EXPECT_EQ(matcher->GetMatchCount(), 1);
    });
}

TEST(RegexMatcher, ACollectionWithoutMatchesIsTrueWithACountOfZero) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        // Execute reports success for a run that finds nothing; a missing match then gives empty
        // text and position -2.
        EXPECT_TRUE(matcher->Execute("\\d+", Wide + "abc"));
        EXPECT_EQ(matcher->GetMatchCount(), 0);
        EXPECT_EQ(matcher->GetSubMatchCount(), 0);
        int position = 0;
        EXPECT_EQ(matcher->GetMatch(1, &position), "");
        EXPECT_EQ(position, -2);
    });
}

TEST(RegexMatcher, APatternTheObjectRejectsGivesFalse) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        // The RegExp object refuses an unbalanced parenthesis, so Execute gives false and the
        // queries answer as if nothing matched.
        EXPECT_FALSE(matcher->Execute("(", "A1"));
        EXPECT_EQ(matcher->GetMatchCount(), 0);
        EXPECT_EQ(matcher->GetMatch(1), "");
    });
}

TEST(RegexMatcher, CountsTheSubMatchesOfTheFirstMatch) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        // The sub-match count is that of the first match: 2 groups here, and 0 for a pattern
        // without groups.
        matcher->Execute("([A-Z]+)(\\d+)", "A22:B26");
        EXPECT_EQ(matcher->GetSubMatchCount(), 2);
        matcher->Execute("\\d+", "A22:B26");
        EXPECT_EQ(matcher->GetSubMatchCount(), 0);
    });
}

TEST(RegexMatcher, ReplaceAllLeavesTheMatchesOfTheStoredSubject) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        // ReplaceAll works on the stored subject and pattern and returns a new string, leaving the
        // stored matches as they were, so match 2 still lies at byte 4 + 4 = 8. An omitted
        // replacement deletes each match, and $2$1 swaps the two groups.
        matcher->Execute("\\d+", Wide + "A1:B5");
        EXPECT_EQ(matcher->ReplaceAll("#"), Wide + "A#:B#");
        EXPECT_EQ(matcher->ReplaceAll(), Wide + "A:B");
        EXPECT_EQ(matcher->GetMatchCount(), 2);
        int position = 0;
        EXPECT_EQ(matcher->GetMatch(2, &position), "5");
        EXPECT_EQ(position, 8);
        matcher->Execute("([A-Z])(\\d)", "A1:B5");
        EXPECT_EQ(matcher->ReplaceAll("$2$1"), "1A:5B");
        EXPECT_EQ(matcher->GetSubMatch(2, 1), "B");
    });
}

TEST(RegexMatcher, ALaterExecuteAnswersForItsOwnRunOnly) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        matcher->Execute("\\d+", "A1:B5:C9");
        // The second run replaces the pattern, subject and matches; nothing is left from the first
        // run and its three matches.
        matcher->Execute("[A-Z]", "x", true);
        EXPECT_EQ(matcher->GetMatchCount(), 0);
        EXPECT_EQ(matcher->GetPattern(), "[A-Z]");
        EXPECT_EQ(VariantToText(*matcher->SubjectVariant), "x");
    });
}

TEST(RegexMatcher, ANewMatcherGivesEmptyAnswers) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        // Before any Execute, the RegExp object and the matches are empty, while the subject
        // variant already holds a value that reads as 0. Every query answers empty or zero, and
        // Noop can be called.
        EXPECT_TRUE(IsObjectEmpty(*matcher->RegExpRef));
        EXPECT_TRUE(IsObjectEmpty(*matcher->MatchesRef));
        EXPECT_FALSE(IsVariantEmpty(*matcher->SubjectVariant));
        EXPECT_EQ(VariantToText(*matcher->SubjectVariant), "0");
        EXPECT_EQ(matcher->GetPattern(), "");
        EXPECT_EQ(matcher->ReplaceAll("x"), "");
        EXPECT_EQ(matcher->GetMatchCount(), 0);
        EXPECT_EQ(matcher->GetSubMatchCount(), 0);
        EXPECT_EQ(matcher->GetMatch(1), "");
        EXPECT_EQ(matcher->GetSubMatch(1, 1), "");
        matcher->Noop();
    });
}

TEST(RegexMatcher, DisposeAfterAFailedCreationStillUninitialisesOnce) {
    OnGuiLikeThread([] {
        const char* const registered = RegexMatcher::RegExpProgId;
        // An unregistered ProgID makes creating the RegExp object fail. The static is restored
        // once the matcher has been disposed, so later tests create the real object.
        RegexMatcher::RegExpProgId = "Workbench.NoSuchRegExp";
        {
            LiveMatcher matcher;
            EXPECT_FALSE(matcher->Execute("\\d+", "A2"));
            EXPECT_TRUE(IsObjectEmpty(*matcher->RegExpRef));
            EXPECT_EQ(matcher->GetMatchCount(), 0);
            EXPECT_EQ(matcher->GetMatch(1), "");
            EXPECT_EQ(matcher->GetPattern(), "");
            EXPECT_EQ(matcher->ReplaceAll(), "");
        } // disposed here; OnGuiLikeThread checks the pairing
        RegexMatcher::RegExpProgId = registered;
    });
}

TEST(RegexMatcher, DisposeFreesTheCellsAndUninitialisesOnce) {
    OnGuiLikeThread([] {
        // Made by hand rather than through LiveMatcher, so Dispose runs once here and the pointers
        // can be inspected after it.
        auto matcher = std::make_unique<RegexMatcher>();
        matcher->Init();
        matcher->Execute("\\d+", "A2");
        matcher->Dispose();
        EXPECT_EQ(matcher->RegExpRef, nullptr);
        EXPECT_EQ(matcher->MatchesRef, nullptr);
        EXPECT_EQ(matcher->SubjectVariant, nullptr);
    });
}

TEST(RegexMatcher, ACloneSharesTheRunAndKeepsTheComPairing) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        matcher->Execute("\\d+", Wide + "A1:B5");
        // The clone holds the same RegExp object, compared by IUnknown pointer, and the same
        // results. Disposing and destroying it leaves the original's references usable.
        std::unique_ptr<RegexMatcher> copy = matcher->Clone();
        EXPECT_EQ(copy->RegExpRef->Unknown(), matcher->RegExpRef->Unknown());
        EXPECT_EQ(copy->GetMatchCount(), 2);
        int position = 0;
        EXPECT_EQ(copy->GetMatch(2, &position), "5");
        EXPECT_EQ(position, 8);
        copy->Dispose();
        copy.reset();
        // The original still holds its own references.
        EXPECT_EQ(matcher->GetMatch(1), "1");
    });
}

TEST(RegexMatcher, AMatchOfNoCharactersLiesWhereItBegins) {
    OnGuiLikeThread([] {
        LiveMatcher matcher;
        // With the fifth argument false, b*$ finds one empty match at the end of the subject; its
        // position is the subject's byte length, 4 + 1 = 5.
        matcher->Execute("b*$", Wide + "a", {}, {}, false);
        ASSERT_EQ(matcher->GetMatchCount(), 1);
        int position = 0;
        EXPECT_EQ(matcher->GetMatch(1, &position), "");
        EXPECT_EQ(position, 5);
    });
}
