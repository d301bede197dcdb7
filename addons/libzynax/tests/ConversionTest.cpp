// The conversion layer on small engine stand-ins: arrays counted by another
// argument (refused unless passed by reference with the declared element
// type and enough elements), integers by reference in their modes, and raw
// values by id, re-checked at every use.
#include "addons/libzynax/ArgumentConversion.h"
#include "addons/libzynax/Ids.h"
#include "addons/libzynax/RawAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace com;

namespace {

// What the stand-ins were given.
std::vector<double> Received;
bool Called = false;

ZynBoolean_t TakeDoubles(int32_t Count, double *Values) {
  Called = true;
  Received.assign(Values, Values + Count);
  return Values != nullptr;
}

ZynBoolean_t Range(int32_t *Min, int32_t *Max) {
  Called = true;
  Received = {double(*Min), double(*Max)};
  const bool ok = *Max <= 100;
  *Min = 10;
  *Max = 20;
  return ok;
}

VARIANT I4Value(int32_t V) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = V;
  return v;
}

struct Client {
  // Runs one plain method over Args; the result's truth value (-1 or 0).
  template <typename M>
  VARIANT_BOOL Run(std::vector<VARIANT> Args) {
    Called = false;
    Received.clear();
    VARIANT result;
    VariantInit(&result);
    ax::Call call{Args.data(), uint32_t(Args.size()), &result, nullptr};
    EXPECT_EQ(M::Invoke(call), S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    return result.boolVal;
  }
};

using DoublesMethod = ax::PlainMethod<&TakeDoubles, ax::Bool, ax::I4, ax::R8Array<1>>;

TEST(CountedArrays, OnlyAnArrayByReferenceOfTheTypeAndCountReachesTheEngine) {
  SAFEARRAY *three = SafeArrayCreateVector(VT_R8, 0, 3);
  double *data = nullptr;
  SafeArrayAccessData(three, reinterpret_cast<void **>(&data));
  data[0] = 1.5, data[1] = 2.5, data[2] = 3.5;
  SafeArrayUnaccessData(three);
  SAFEARRAY *floats = SafeArrayCreateVector(VT_R4, 0, 3);
  VARIANT byRef;
  VariantInit(&byRef);
  byRef.vt = VT_ARRAY | VT_R8 | VT_BYREF;
  byRef.pparray = &three;
  VARIANT wrongType = byRef;
  wrongType.vt = VT_ARRAY | VT_R4 | VT_BYREF;
  wrongType.pparray = &floats;
  VARIANT byValue;
  VariantInit(&byValue);
  byValue.vt = VT_ARRAY | VT_R8;
  byValue.parray = three;
  Client client;
  EXPECT_EQ(client.Run<DoublesMethod>({I4Value(2), byRef}), VARIANT_TRUE);
  EXPECT_EQ(Received, (std::vector<double>{1.5, 2.5}));
  // A count of 0 still passes a block.
  EXPECT_EQ(client.Run<DoublesMethod>({I4Value(0), byRef}), VARIANT_TRUE);
  EXPECT_TRUE(Called);
  const struct {
    const char *Name;
    int32_t Count;
    VARIANT Array;
  } refused[] = {{"too short", 4, byRef},
                 {"negative count", -1, byRef},
                 {"floats for doubles", 3, wrongType},
                 {"not by reference", 3, byValue},
                 {"no array", 3, I4Value(7)}};
  for (const auto &c : refused) {
    EXPECT_EQ(client.Run<DoublesMethod>({I4Value(c.Count), c.Array}), VARIANT_FALSE) << c.Name;
    EXPECT_FALSE(Called) << c.Name;
  }
  SafeArrayDestroy(three);
  SafeArrayDestroy(floats);
}

TEST(IntegersByReference, InOutIsWrittenBackOnlyOnSuccess) {
  using RangeMethod = ax::PlainMethod<&Range, ax::Bool, ax::I4Ref<ax::InOut>, ax::I4Ref<ax::InOut>>;
  int32_t min = 1, max = 50;
  VARIANT a, b;
  VariantInit(&a);
  VariantInit(&b);
  a.vt = b.vt = VT_I4 | VT_BYREF;
  a.plVal = &min;
  b.plVal = &max;
  Client client;
  EXPECT_EQ(client.Run<RangeMethod>({a, b}), VARIANT_TRUE);
  EXPECT_EQ(Received, (std::vector<double>{1, 50})); // the client's own values go in
  EXPECT_EQ(min, 10);
  EXPECT_EQ(max, 20);
  max = 500;
  min = 3;
  EXPECT_EQ(client.Run<RangeMethod>({a, b}), VARIANT_FALSE);
  EXPECT_EQ(min, 3); // kept on failure
  EXPECT_EQ(max, 500);
}

// ---- Raw values by id -------------------------------------------------------------

struct RawCase {
  std::vector<VARIANT> Args;
  VARIANT Result;
};

VARIANT GetFromId(int32_t Id, int32_t Count, int32_t Type) {
  std::vector<VARIANT> args = {I4Value(Id), I4Value(Count), I4Value(Type)};
  VARIANT result;
  VariantInit(&result);
  ax::Call call{args.data(), 3, &result, nullptr};
  EXPECT_EQ(ax::Own_ZynUtilArrayGetFromID(call), S_OK);
  return result;
}

TEST(RawValues, ReadAndWrittenOnlyWithinALiveBlock) {
  double values[4] = {1, 2, 3, 4};
  bool moved = false;
  const int32_t id =
      ax::IdOfRawBlock({values, sizeof values}, [&]() -> std::optional<ax::RawBlock> {
        if (moved)
          return ax::RawBlock{values + 1, sizeof values};
        return ax::RawBlock{values, sizeof values};
      });
  ASSERT_NE(id, 0);
  VARIANT three = GetFromId(id, 3, 2);
  ASSERT_EQ(three.vt, VT_ARRAY | VT_R8);
  ASSERT_EQ(SafeArrayElementCount(three.parray), 3u);
  EXPECT_EQ(static_cast<double *>(three.parray->pvData)[2], 3.0);
  VariantClear(&three);
  VARIANT floats = GetFromId(id, 8, 9); // 4-byte values of another type
  EXPECT_EQ(floats.vt, VT_ARRAY | VT_R4);
  EXPECT_EQ(SafeArrayElementCount(floats.parray), 8u);
  VariantClear(&floats);
  for (int32_t count : {0, 5}) { // none asked, and beyond the block
    VARIANT none = GetFromId(id, count, 2);
    EXPECT_EQ(none.vt, VT_ARRAY | VT_R8);
    EXPECT_EQ(SafeArrayElementCount(none.parray), 0u) << count;
    VariantClear(&none);
  }

  // Type 4 writes Count 16-bit values, whatever the client's element type.
  SAFEARRAY *source = SafeArrayCreateVector(VT_I4, 0, 4);
  std::memset(source->pvData, 0xAB, 16);
  VARIANT holder;
  VariantInit(&holder);
  holder.vt = VT_ARRAY | VT_I4;
  holder.parray = source;
  VARIANT byRef;
  VariantInit(&byRef);
  byRef.vt = VT_VARIANT | VT_BYREF;
  byRef.pvarVal = &holder;
  auto assign = [&](int32_t Count) {
    std::vector<VARIANT> args = {byRef, I4Value(id), I4Value(Count), I4Value(4)};
    ax::Call call{args.data(), 4, nullptr, nullptr};
    EXPECT_EQ(ax::Own_ZynUtilArrayAssignToID(call), S_OK);
  };
  assign(3);
  const unsigned char *bytes = reinterpret_cast<unsigned char *>(values);
  EXPECT_EQ(bytes[5], 0xAB);
  EXPECT_EQ(bytes[6], 0xF0); // the seventh byte of 1.0 is untouched
  values[0] = 1;
  assign(9); // more than the client's array holds: nothing written
  EXPECT_EQ(values[0], 1.0);
  // Once the block moves the id serves no more.
  moved = true;
  VARIANT gone = GetFromId(id, 1, 2);
  EXPECT_EQ(SafeArrayElementCount(gone.parray), 0u);
  VariantClear(&gone);
  moved = false;
  VARIANT still = GetFromId(id, 1, 2);
  EXPECT_EQ(SafeArrayElementCount(still.parray), 0u);
  VariantClear(&still);
  SafeArrayDestroy(source);
}

} // namespace
