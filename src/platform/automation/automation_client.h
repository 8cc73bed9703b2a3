// The automation client: late-bound calls by member name on automation objects.
// Everything the workbench does to another program goes through here, and this is
// the one place that knows the calling rules (member lookup, argument kinds,
// omitted arguments, result conversion, silent failure, release). Code above it
// never touches a VARIANT or an interface pointer.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <oaidl.h>

#include "platform/text/heap_text.h"

// A reference to an automation object, held as its IUnknown; each call asks it for
// IDispatch anew. Empty when unset. The holder releases it with ReleaseObject after
// its last use; the destructor releases whatever is still held.
class ObjectCell {
  public:
    ObjectCell() = default;
    ~ObjectCell();
    ObjectCell(ObjectCell&& other) noexcept;
    ObjectCell& operator=(ObjectCell&& other) noexcept;
    ObjectCell(const ObjectCell&) = delete;
    ObjectCell& operator=(const ObjectCell&) = delete;

    // For the platform only: the held interface (not AddRef'd) and taking over a
    // counted reference.
    IUnknown* Unknown() const { return unknown_; }
    void Adopt(IUnknown* counted);

  private:
    IUnknown* unknown_ = nullptr;
};

// An automation value held by the workbench; empty (VT_EMPTY) when new. Cleared with
// ClearVariant after use; the destructor clears whatever is still held.
class VariantCell {
  public:
    VariantCell();
    ~VariantCell();
    VariantCell(VariantCell&& other) noexcept;
    VariantCell& operator=(VariantCell&& other) noexcept;
    VariantCell(const VariantCell&) = delete;
    VariantCell& operator=(const VariantCell&) = delete;

    // For the platform only.
    const VARIANT& Value() const { return value_; }
    VARIANT& Value() { return value_; }

  private:
    VARIANT value_;
};

// One argument of a call, as the operation gives it.
class Arg {
  public:
    enum class Kind { Omitted, Integer, Double, Bool, Text, Variant };

    Kind kind = Kind::Omitted;
    int integer = 0;
    double number = 0;
    bool flag = false;
    HeapText text;
    const VariantCell* variant = nullptr; // read at the time of the call
};

namespace arg {
Arg Int(int value);
Arg Dbl(double value);
Arg Bool(bool value);
Arg Text(const HeapText& value);
Arg Var(const VariantCell& value);
Arg Omitted();
} // namespace arg

using ArgList = std::initializer_list<Arg>;

// Property reads, method calls and property writes. A failed call yields the empty
// value of its kind and has no other effect; a call on an empty cell fails at once
// without reaching any program.
ObjectCell ComGetObject(const ObjectCell& object, const char* member, ArgList args = {});
HeapText ComGetText(const ObjectCell& object, const char* member, ArgList args = {});
double ComGetNumber(const ObjectCell& object, const char* member, ArgList args = {});
VariantCell ComGetVariant(const ObjectCell& object, const char* member, ArgList args = {});
void ComCallVoid(const ObjectCell& object, const char* member, ArgList args = {});
ObjectCell ComCallObject(const ObjectCell& object, const char* member, ArgList args = {});
HeapText ComCallText(const ObjectCell& object, const char* member, ArgList args = {});
VariantCell ComCallVariant(const ObjectCell& object, const char* member, ArgList args = {});
bool ComPutProperty(const ObjectCell& object, const char* member, const Arg& value);

// Creates a new instance by ProgID (or by a "{...}" class id) and puts it into its
// running state; attaches to the running instance registered for the class. On
// failure the cell keeps the object it held; on success that object is released.
bool ComCreateObject(ObjectCell& object, const char* progId);
bool ComAttachActiveObject(ObjectCell& object, const char* progId);

void ReleaseObject(ObjectCell& object);
// The client keeps, for the run and per thread, what it learnt of the type of each
// object it called (never a member identifier, and never the object): type
// information does not change while its application runs. This lets go of it, so
// that nothing keeps an application's proxies; the thread's last CoUninitialize
// does the same by itself.
void ReleaseKnownTypes();
void AssignObject(ObjectCell& target, const ObjectCell& source);
bool IsObjectEmpty(const ObjectCell& object);

void ClearVariant(VariantCell& variant);
void CopyVariant(VariantCell& target, const VariantCell& source);
// A single value, or a whole array of texts, which becomes an automation array of
// strings with lower bound 1.
bool AssignVariant(VariantCell& variant, const Arg& value);
bool AssignVariant(VariantCell& variant, const TextArray& array);
// Type index 0 leaves the variant empty (the only one the workbench uses).
bool SetVariantType(VariantCell& variant, int typeIndex);
HeapText VariantToText(const VariantCell& variant);
bool IsVariantEmpty(const VariantCell& variant);

// What a test sees of each call: the member as sent, the kind of call, each argument
// as it went out (its VARTYPE, VT_ERROR for a missing one, and its value as text),
// whether the call reached the object, the HRESULT and the result as text.
enum class CallKind { Get, Call, Put };

struct SentArg {
    unsigned short type = 0;
    std::string value;
};

struct CallRecord {
    std::string member;
    CallKind kind = CallKind::Get;
    std::vector<SentArg> args;
    bool reached = false;
    long hresult = 0;
    std::string result;
    // The member the name was bound to and how it was invoked (DISPATCH_METHOD,
    // _PROPERTYGET, _PROPERTYPUT, _PROPERTYPUTREF); 0 when the lookup never got there.
    long memberId = 0;
    unsigned short invokeFlags = 0;
};

class CallObserver {
  public:
    virtual ~CallObserver() = default;
    virtual void OnCall(const CallRecord& call) = 0;
};

// At most one observer; nullptr removes it. Costs nothing while unset.
void SetCallObserver(CallObserver* observer);

// The HRESULT of the last call on this thread (S_OK after a success). Nothing in the
// workbench reads it; it is there for tests and for debugging.
long ComLastResult();
