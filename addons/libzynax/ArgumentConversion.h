// How one automation argument becomes one engine argument, and the engine's
// result an automation result. A method's row names an automation type per
// parameter (the tags below); the engine function's own declaration gives
// the C type; Arg<Tag, CType> is the converter for that pair, so a row
// that does not fit its engine function does not compile.
//
// A converter's life in a call: Load (coerce the client's value; a refusal
// is a dispatch error and nothing runs), Prepare (arrays and callbacks,
// once every argument is loaded; a refusal gives the method's failure
// value and no call), Get (the engine's argument), After (write back to the
// client, told whether the engine reported success).
#pragma once

#include "addons/libzynax/Ids.h"
#include "engine/addonapi/ZynAddOn.h"
#include "platform/com/Automation.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace ax {

// ---- Tags of the method rows --------------------------------------------
struct I2 {};
struct I4 {};
struct R8 {};
struct Bool {};
struct Str {};
struct Cb {};      // I4 carrying a callback id
struct R8Ref {};   // double written by the engine in place
struct StrOut {};  // BSTR by reference receiving an engine text
struct Variant {}; // result only
struct None {};    // result only
struct VarArrayRef {};
enum RefMode { Out, OutAlways, InOut, InOutAlways, In, Cleared, StartCell };
template <RefMode M>
struct I4Ref {};
template <RefMode M>
struct I2Ref {};
template <int N>
struct R8Array {};
template <int N>
struct I4Array {};
template <int N>
struct I2Array {};
template <int N>
struct R8OrR4Array {};
struct I4ArrayPerVar {};
struct I4ArrayPerZone {};
struct I4ArrayWhole {};
struct R8ArrayPolyline {};
struct R8ArrayPerVarInOut {};

template <typename... Tags>
constexpr uint32_t ParamCount() {
  return sizeof...(Tags);
}

// One member call as the dispatch layer hands it over; Args in parameter
// order.
struct Call {
  com::VARIANT *Args;
  uint32_t Count;
  com::VARIANT *Result; // may be NULL
  uint32_t *ArgError;   // may be NULL
};
using Handler = com::HRESULT (*)(Call &);

// ---- Reading the client's values ------------------------------------------

// Coerces Arg to Type into Out (a new value); the dispatch error otherwise.
com::HRESULT Coerce(const com::VARIANT &Arg, uint16_t Type, com::VARIANT *Out);
// The variable behind a by-reference argument of Type; NULL when Arg is not
// one (through a by-reference variant too).
void *ReferenceOf(com::VARIANT &Arg, uint16_t Type);
// The client's array behind an array argument passed by reference with
// elements of Type; NULL when it is not one.
com::SAFEARRAY *ArrayOf(com::VARIANT &Arg, uint16_t Type);
// Copies the first Count elements of the client's array into Block (which
// is sized to at least one element, so a count of 0 still passes a block).
// FALSE when the array holds fewer or Count is negative.
template <typename T>
bool CopyArray(com::VARIANT *Arg, uint16_t Type, int64_t Count, std::vector<T> *Block) {
  com::SAFEARRAY *array = Arg ? ArrayOf(*Arg, Type) : nullptr;
  if (!array || Count < 0 || uint64_t(Count) > com::SafeArrayElementCount(array))
    return false;
  void *data = nullptr;
  if (com::Failed(com::SafeArrayAccessData(array, &data)))
    return false;
  Block->assign(size_t(Count) + 1, T());
  if (Count > 0)
    std::memcpy(Block->data(), data, size_t(Count) * sizeof(T));
  com::SafeArrayUnaccessData(array);
  return true;
}

// Stores an engine text as a new BSTR (a null text as a null BSTR) and frees
// the engine's copy.
com::BSTR TakeEngineText(char *Text);

// ---- Converters ---------------------------------------------------------------

template <typename Tag, typename T>
struct Arg;

template <typename T>
constexpr bool IsNumber = std::is_integral_v<T> || std::is_enum_v<T>;

// Numbers by value, also an engine handle (rule 5) or a number-or-handle.
template <typename Tag, typename T, uint16_t VT>
struct IntegerArg {
  int32_t Value = 0;
  com::HRESULT Load(com::VARIANT &V) {
    com::VARIANT c;
    const com::HRESULT hr = Coerce(V, VT, &c);
    Value = VT == com::VT_I2 ? c.iVal : c.lVal;
    // A number-or-handle that is the id of a freed text or handle would
    // reach the engine as a number it reads as an address: refused.
    if constexpr (std::is_same_v<T, intptr_t>)
      if (!com::Failed(hr) && IsDeadHandleOrTextId(Value))
        return com::DISP_E_TYPEMISMATCH;
    return hr;
  }
  template <typename All>
  bool Prepare(All &) {
    return true;
  }
  int32_t Count() const { return Value; }
  T Get() const {
    if constexpr (std::is_pointer_v<T>)
      return static_cast<T>(HandleOfId(Value));
    else if constexpr (std::is_same_v<T, intptr_t>)
      return NumberOrHandle(Value);
    else
      return T(Value);
  }
  void After(bool) {}
};
template <typename T>
struct Arg<I2, T> : IntegerArg<I2, T, com::VT_I2> {};
template <typename T>
struct Arg<I4, T> : IntegerArg<I4, T, com::VT_I4> {};

// A handle passed for the engine to free through its address: the engine
// clears a copy, so the client's variable keeps its value; the id dies.
template <typename T>
struct Arg<I4, T **> : IntegerArg<I4, T *, com::VT_I4> {
  T *Copy = nullptr;
  T **Get() {
    Copy = IntegerArg<I4, T *, com::VT_I4>::Get();
    return &Copy;
  }
  void After(bool) {
    if (!Copy)
      DropHandleId(this->Value);
  }
};

template <>
struct Arg<R8, double> {
  double Value = 0;
  com::HRESULT Load(com::VARIANT &V) {
    com::VARIANT c;
    const com::HRESULT hr = Coerce(V, com::VT_R8, &c);
    Value = c.dblVal;
    return hr;
  }
  template <typename All>
  bool Prepare(All &) {
    return true;
  }
  double Get() const { return Value; }
  void After(bool) {}
};

template <>
struct Arg<Bool, ZynBoolean_t> {
  ZynBoolean_t Value = 0;
  com::HRESULT Load(com::VARIANT &V) {
    com::VARIANT c;
    const com::HRESULT hr = Coerce(V, com::VT_BOOL, &c);
    Value = c.boolVal ? 1 : 0;
    return hr;
  }
  template <typename All>
  bool Prepare(All &) {
    return true;
  }
  ZynBoolean_t Get() const { return Value; }
  void After(bool) {}
};

// Texts in: an 8-bit copy for the call; a null BSTR is no text.
template <typename T>
struct Arg<Str, T> {
  static_assert(std::is_same_v<T, const char *> || std::is_same_v<T, char *>);
  std::string Text;
  bool IsNull = true;
  com::HRESULT Load(com::VARIANT &V) {
    com::VARIANT c;
    const com::HRESULT hr = Coerce(V, com::VT_BSTR, &c);
    if (com::Failed(hr))
      return hr;
    IsNull = c.bstrVal == nullptr;
    Text = com::BstrToCp1252(c.bstrVal);
    com::VariantClear(&c);
    return hr;
  }
  template <typename All>
  bool Prepare(All &) {
    return true;
  }
  char *Get() { return IsNull ? nullptr : Text.data(); }
  void After(bool) {}
};

// A callback id: 0 is no function; an unknown id gives the failure value,
// no call.
template <typename F>
struct Arg<Cb, F> {
  static_assert(std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>);
  int32_t Id = 0;
  F Function = nullptr;
  com::HRESULT Load(com::VARIANT &V) {
    com::VARIANT c;
    const com::HRESULT hr = Coerce(V, com::VT_I4, &c);
    Id = c.lVal;
    return hr;
  }
  template <typename All>
  bool Prepare(All &) {
    Function = reinterpret_cast<F>(CallbackOfId(Id));
    return Id == 0 || Function != nullptr;
  }
  F Get() const { return Function; }
  void After(bool) {}
};

template <>
struct Arg<R8Ref, double *> {
  double *Place = nullptr;
  com::HRESULT Load(com::VARIANT &V) {
    Place = static_cast<double *>(ReferenceOf(V, com::VT_R8));
    return Place ? com::S_OK : com::DISP_E_TYPEMISMATCH;
  }
  template <typename All>
  bool Prepare(All &) {
    return true;
  }
  double *Get() const { return Place; }
  void After(bool) {}
};

// Integers by reference through a temporary of the engine's width, written
// back as the mode says.
template <RefMode M, typename ClientT, uint16_t VT, typename T>
struct IntegerRefArg {
  ClientT *Place = nullptr;
  T Temp{};
  com::HRESULT Load(com::VARIANT &V) {
    Place = static_cast<ClientT *>(ReferenceOf(V, VT));
    if (!Place)
      return com::DISP_E_TYPEMISMATCH;
    if constexpr (M == InOut || M == InOutAlways || M == In)
      Temp = T(*Place);
    return com::S_OK;
  }
  template <typename All>
  bool Prepare(All &) {
    return true;
  }
  int32_t Count() const { return int32_t(*Place); }
  T *Get() { return &Temp; }
  void After(bool EngineOk) {
    const bool always = M == OutAlways || M == InOutAlways;
    if ((M == Out || M == InOut) && EngineOk)
      *Place = ClientT(Temp);
    else if (always)
      *Place = ClientT(Temp);
  }
};
template <RefMode M, typename T>
struct Arg<I4Ref<M>, T *> : IntegerRefArg<M, int32_t, com::VT_I4, T> {
  static_assert(IsNumber<T>);
};
template <RefMode M, typename T>
struct Arg<I2Ref<M>, T *> : IntegerRefArg<M, int16_t, com::VT_I2, T> {
  static_assert(IsNumber<T>);
};

// A handle by reference that the engine frees: the client's variable is set
// to 0 afterwards and the id dies.
template <typename T>
struct Arg<I4Ref<Cleared>, T **> {
  int32_t *Place = nullptr;
  int32_t Id = 0;
  T *Handle = nullptr;
  com::HRESULT Load(com::VARIANT &V) {
    Place = static_cast<int32_t *>(ReferenceOf(V, com::VT_I4));
    if (!Place)
      return com::DISP_E_TYPEMISMATCH;
    Id = *Place;
    Handle = static_cast<T *>(HandleOfId(Id));
    return com::S_OK;
  }
  template <typename All>
  bool Prepare(All &) {
    return true;
  }
  T **Get() { return &Handle; }
  void After(bool) {
    DropHandleId(Id);
    *Place = 0;
  }
};

// A handle the engine hands out through an address: the client's variable
// gets its id (on success, or always, as the mode says).
template <RefMode M, typename T>
requires(M == Out || M == OutAlways) struct Arg<I4Ref<M>, T **> {
  int32_t *Place = nullptr;
  T *Handle = nullptr;
  com::HRESULT Load(com::VARIANT &V) {
    Place = static_cast<int32_t *>(ReferenceOf(V, com::VT_I4));
    return Place ? com::S_OK : com::DISP_E_TYPEMISMATCH;
  }
  template <typename All>
  bool Prepare(All &) {
    return true;
  }
  T **Get() { return &Handle; }
  void After(bool EngineOk) {
    if (EngineOk || M == OutAlways)
      *Place = IdOfHandle(Handle);
  }
};

// Texts out: the client's string gets the engine's text only on success;
// its old text is freed then.
template <>
struct Arg<StrOut, char **> {
  com::BSTR *Place = nullptr;
  char *Text = nullptr;
  com::HRESULT Load(com::VARIANT &V) {
    Place = static_cast<com::BSTR *>(ReferenceOf(V, com::VT_BSTR));
    return Place ? com::S_OK : com::DISP_E_TYPEMISMATCH;
  }
  template <typename All>
  bool Prepare(All &) {
    return true;
  }
  char **Get() { return &Text; }
  void After(bool EngineOk) {
    if (EngineOk) {
      com::SysFreeString(*Place);
      *Place = TakeEngineText(Text);
    } else if (Text) {
      com::SysFreeString(TakeEngineText(Text));
    }
  }
};

// Arrays counted by another argument (1-based position N).
template <typename T, uint16_t VT, int N>
struct CountedArrayArg {
  com::VARIANT *Source = nullptr;
  std::vector<T> Block;
  com::HRESULT Load(com::VARIANT &V) {
    Source = &V;
    return com::S_OK;
  }
  template <typename All>
  bool Prepare(All &Args) {
    return CopyArray(Source, VT, std::get<N - 1>(Args).Count(), &Block);
  }
  T *Get() { return Block.data(); }
  void After(bool) {}
};
template <int N>
struct Arg<R8Array<N>, double *> : CountedArrayArg<double, com::VT_R8, N> {};
template <int N>
struct Arg<I4Array<N>, int32_t *> : CountedArrayArg<int32_t, com::VT_I4, N> {};
template <int N>
struct Arg<I2Array<N>, int16_t *> : CountedArrayArg<int16_t, com::VT_I2, N> {};
template <int N>
struct Arg<R8Array<N>, const double *> : CountedArrayArg<double, com::VT_R8, N> {};
template <int N>
struct Arg<I4Array<N>, const int32_t *> : CountedArrayArg<int32_t, com::VT_I4, N> {};
template <int N>
struct Arg<I2Array<N>, const int16_t *> : CountedArrayArg<int16_t, com::VT_I2, N> {};

// Loads the arguments of a member with logic of its own from position First
// on; a refusal names its position.
template <typename... A>
com::HRESULT LoadFrom(uint32_t First, Call &C, A &...Args) {
  uint32_t position = First;
  com::HRESULT hr = com::S_OK;
  ((hr = com::Failed(hr) ? hr : Args.Load(C.Args[position++])), ...);
  if (com::Failed(hr) && C.ArgError)
    *C.ArgError = position - 1;
  return hr;
}
template <typename... A>
com::HRESULT LoadAll(Call &C, A &...Args) {
  return LoadFrom(0, C, Args...);
}

// ---- Results --------------------------------------------------------------------

template <typename Tag>
void StoreFailure(com::VARIANT *Result) {
  if (!Result)
    return;
  com::VariantInit(Result);
  if constexpr (std::is_same_v<Tag, Bool>) {
    Result->vt = com::VT_BOOL;
    Result->boolVal = com::VARIANT_FALSE;
  } else if constexpr (std::is_same_v<Tag, I4>) {
    Result->vt = com::VT_I4;
  } else if constexpr (std::is_same_v<Tag, I2>) {
    Result->vt = com::VT_I2;
  } else if constexpr (std::is_same_v<Tag, R8>) {
    Result->vt = com::VT_R8;
  } else if constexpr (std::is_same_v<Tag, Str>) {
    Result->vt = com::VT_BSTR;
  }
}

template <typename Tag, typename R>
void StoreValue(com::VARIANT *Result, R Value);

template <typename Tag, typename R>
void StoreResult(com::VARIANT *Result, R Value) {
  if constexpr (std::is_same_v<Tag, Str>) {
    com::BSTR text = TakeEngineText(Value);
    if (!Result) {
      com::SysFreeString(text);
      return;
    }
    com::VariantInit(Result);
    Result->vt = com::VT_BSTR;
    Result->bstrVal = text;
    return;
  } else {
    StoreValue<Tag>(Result, Value);
  }
}

template <typename Tag, typename R>
void StoreValue(com::VARIANT *Result, R Value) {
  if (!Result)
    return;
  com::VariantInit(Result);
  if constexpr (std::is_same_v<Tag, Bool>) {
    Result->vt = com::VT_BOOL;
    Result->boolVal = Value ? com::VARIANT_TRUE : com::VARIANT_FALSE;
  } else if constexpr (std::is_same_v<Tag, I4> && std::is_pointer_v<R>) {
    Result->vt = com::VT_I4;
    Result->lVal = IdOfHandle(Value);
  } else if constexpr (std::is_same_v<Tag, I4>) {
    Result->vt = com::VT_I4;
    Result->lVal = int32_t(Value);
  } else if constexpr (std::is_same_v<Tag, I2>) {
    Result->vt = com::VT_I2;
    Result->iVal = int16_t(Value);
  } else if constexpr (std::is_same_v<Tag, R8>) {
    Result->vt = com::VT_R8;
    Result->dblVal = double(Value);
  } else {
    static_assert(sizeof(R) == 0, "result type does not fit the row");
  }
}

// ---- The plain method: one engine call -------------------------------------------

template <typename F>
struct FunctionTraits;
template <typename R, typename... P>
struct FunctionTraits<R (*)(P...)> {
  using Result = R;
  using Params = std::tuple<P...>;
  static constexpr size_t Arity = sizeof...(P);
};

template <auto Fn, typename RTag, typename... Tags>
struct PlainMethod {
  using Traits = FunctionTraits<decltype(Fn)>;
  using R = typename Traits::Result;
  static_assert(sizeof...(Tags) == Traits::Arity,
                "the row's parameters differ in number from the engine function's");

  static com::HRESULT Invoke(Call &C) { return Run(C, std::index_sequence_for<Tags...>{}); }

private:
  template <size_t... I>
  static com::HRESULT Run(Call &C, std::index_sequence<I...>) {
    std::tuple<Arg<Tags, std::tuple_element_t<I, typename Traits::Params>>...> args;
    com::HRESULT hr = com::S_OK;
    // Every argument is coerced before anything runs; the first refusal
    // names its position.
    ((hr = com::Failed(hr) ? hr : LoadOne(std::get<I>(args), C, I)), ...);
    if (com::Failed(hr))
      return hr;
    bool ready = true;
    ((ready = ready && std::get<I>(args).Prepare(args)), ...);
    if (!ready) {
      StoreFailure<RTag>(C.Result);
      return com::S_OK;
    }
    if constexpr (std::is_void_v<R>) {
      Fn(std::get<I>(args).Get()...);
      (std::get<I>(args).After(true), ...);
    } else {
      R value = Fn(std::get<I>(args).Get()...);
      bool ok = true;
      if constexpr (std::is_same_v<RTag, Bool>)
        ok = value != 0;
      (std::get<I>(args).After(ok), ...);
      if constexpr (!std::is_same_v<RTag, None>) // a method without a result drops the engine's
        StoreResult<RTag>(C.Result, value);
    }
    return com::S_OK;
  }
  template <typename A>
  static com::HRESULT LoadOne(A &Arg, Call &C, size_t Position) {
    const com::HRESULT hr = Arg.Load(C.Args[Position]);
    if (com::Failed(hr) && C.ArgError)
      *C.ArgError = uint32_t(Position);
    return hr;
  }
};

} // namespace ax
