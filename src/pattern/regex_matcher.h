// The workbench's one class: a regular-expression matcher over the platform's
// "VBScript.RegExp" automation object, reached late-bound through the automation
// client.
#pragma once

#include <memory>
#include <optional>

#include "platform/automation/automation_client.h"
#include "platform/text/heap_text.h"

// Life of a matcher, on the GUI thread:
//     auto matcher = std::make_unique<RegexMatcher>(); // the three cells, initial states
//     matcher->Init();                                 // ComInitialize
//     matcher->Execute("\\d+", address);               // then the reads, as often as needed
//     HeapText row = matcher->GetMatch(1);
//     matcher->Dispose();                              // Destroy: releases, ComUninitialize
//     matcher.reset();                                 // the storage
// Nothing may be called after Dispose but the destructor. A matcher that is never
// disposed still releases its objects when it goes, but leaves its COM
// initialisation standing.
//
// Every text returned is a new HeapText owned by the caller (a failed read gives the
// empty text); the texts passed in are only read. Failures are silent: a failed call
// yields the empty value of its kind and the operation goes on to its end.
//
// The virtual operations are declared in the order of the matcher's table of
// operations; Init and Destroy stand outside it.
class RegexMatcher final {
  public:
    RegexMatcher();
    ~RegexMatcher();
    RegexMatcher(const RegexMatcher&) = delete;
    RegexMatcher& operator=(const RegexMatcher&) = delete;

    // ComInitialize, once per matcher, right after it is made.
    void Init();
    // Releases both objects, clears the subject and calls ComUninitialize; Dispose
    // calls it.
    void Destroy();

    // Destroy, then frees the three cells.
    virtual void Dispose();
    // A new matcher on the same object, matches and subject, owned by the caller and
    // to be disposed like any other. Init is not called for it, but the copy counts
    // one COM initialisation of its own (see the definition).
    virtual std::unique_ptr<RegexMatcher> Clone();
    // Makes a new regular-expression object with the options and the pattern, runs
    // it over the subject and keeps the match collection. An omitted option takes
    // its default (case-sensitive false, multi-line true, global true); with
    // replaceQuotePlaceholders each "#引号" in the pattern becomes a double quote.
    // True when the object gave a collection, even one without matches.
    virtual bool Execute(const HeapText& pattern, const HeapText& subject,
                         std::optional<bool> caseSensitive = {}, std::optional<bool> multiLine = {},
                         std::optional<bool> global = {}, bool replaceQuotePlaceholders = false);
    virtual void Noop();
    // The pattern as the object holds it (after the placeholders were replaced).
    virtual HeapText GetPattern();
    // The subject of the latest Execute with every match replaced; the matcher's
    // own subject and matches do not change.
    virtual HeapText ReplaceAll(const HeapText& replacement = "");
    virtual int GetMatchCount();
    // The text of match n (from 1). When `position` is given it receives the 0-based
    // byte offset of that text in the GBK subject, or -2 when it is not found there.
    virtual HeapText GetMatch(int n, int* position = nullptr);
    // The text of sub-match k (from 1) of match n (from 1); `position` as for
    // GetMatch, searched from the start of the whole match.
    virtual HeapText GetSubMatch(int n, int k, int* position = nullptr);
    // The number of sub-matches of the first match; 0 when there is none.
    virtual int GetSubMatchCount();

    // The members, each a cell of its own that the matcher owns.
    std::unique_ptr<ObjectCell> RegExpRef;       // the latest Execute's object
    std::unique_ptr<ObjectCell> MatchesRef;      // its match collection
    std::unique_ptr<VariantCell> SubjectVariant; // its subject; the integer 0 when new

    // The ProgID the object is made from. Tests point it at a name that no class is
    // registered under to see a failed creation.
    static const char* RegExpProgId;

  private:
    int PositionInSubject(const HeapText& found, const ObjectCell& match);
};
