// The storage messages on the wire: int32 fields always written, absent texts left out, unknown fields skipped,
// and hostile bytes refused without a crash.
#include "services/ProtoDataUtility.h"

#include <gtest/gtest.h>

using cardeloom::ProtoDataUtility;
using Survey::ProtoData::BaseResponse;
using Survey::ProtoData::Storage::TableBatchWriteRequest;
using Survey::ProtoData::Storage::TableQueryRequest;

namespace {

// Appends byte by byte, so zero bytes stay in the string, which a C string literal would cut short
// at the first one.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += static_cast<char>(c);
    return s;
}

TEST(ProtoDataUtility, IntsAreAlwaysWrittenAndTextsOnlyWhenSet) {
    BaseResponse empty;
    // A tag is the field number times 8 plus the wire type: 0x08 and 0x10 are fields 1 and 2 as
    // varints, each followed by its zero value.
    EXPECT_EQ(ProtoDataUtility::Serialize(empty), Bytes({0x08, 0x00, 0x10, 0x00}));
    BaseResponse with_text;
    with_text.set_extrastate("");
    // Setting a text to empty still counts as set, so 0x1a (field 3, length-delimited) goes out
    // with length 0.
    EXPECT_EQ(ProtoDataUtility::Serialize(with_text), Bytes({0x08, 0x00, 0x10, 0x00, 0x1a, 0x00}));

    TableQueryRequest query;  // Limit is field 105: a two-byte tag
    query.set_tablename("T");
    // 105 * 8 = 840, split into groups of seven bits, low group first: 72 with the continuation
    // bit is 0xc8, then 6.
    EXPECT_EQ(ProtoDataUtility::Serialize(query), Bytes({0xaa, 0x06, 0x01, 'T', 0xc8, 0x06, 0x00}));
}

TEST(ProtoDataUtility, RoundTripsAndSkipsUnknownFields) {
    TableBatchWriteRequest batch;
    batch.set_tablename("Survey");
    batch.set_payload(R"([{"Star":4}])");
    auto back = ProtoDataUtility::Deserialize<TableBatchWriteRequest>(ProtoDataUtility::Serialize(batch));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tablename(), "Survey");
    EXPECT_EQ(back->payload(), R"([{"Star":4}])");

    BaseResponse answer;
    answer.set_errorcode(1);
    answer.set_requestid(7);
    // Field 9 (varint) and field 50 (text) are not BaseResponse's: skipped.
    std::string bytes = ProtoDataUtility::Serialize(answer) + Bytes({0x48, 0x05, 0x92, 0x03, 0x02, 'h', 'i'});
    // 0x48 is 9 * 8 with the value 5; 0x92 0x03 is 402 = 50 * 8 + 2, then two text bytes. The wire
    // type alone tells how far to skip.
    auto decoded = ProtoDataUtility::Deserialize<BaseResponse>(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->errorcode(), 1);
    EXPECT_EQ(decoded->requestid(), 7);
    EXPECT_FALSE(decoded->has_extrastate());
    EXPECT_EQ(ProtoDataUtility::Serialize(*decoded), ProtoDataUtility::Serialize(answer)) << "nothing unknown is kept";
}

TEST(ProtoDataUtility, HostileBytesDecodeAsNone) {
    // A known field with the wrong wire type is refused, not skipped as unknown. The huge length
    // is 4294967295, which would turn negative in a signed 32-bit int.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated varint", Bytes({0x08, 0x80})},
        {"truncated text", Bytes({0x1a, 0x05, 'a', 'b'})},
        {"huge length", Bytes({0x1a, 0xff, 0xff, 0xff, 0xff, 0x0f, 'a'})},
        {"ErrorCode as a text", Bytes({0x0a, 0x01, 'x'})},
        {"ExtraState as a varint", Bytes({0x18, 0x01})},
        {"wire type 7", Bytes({0x0f, 0x00})},
        {"field number 0", Bytes({0x00, 0x01})},
        {"unterminated group", Bytes({0x4b})},
    };
    for (auto& [what, bytes] : cases) EXPECT_FALSE(ProtoDataUtility::Deserialize<BaseResponse>(bytes)) << what;
    std::string noise;
    // The formula gives the same noise on each run, so a crash can be repeated.
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919) & 0xff);
    (void)ProtoDataUtility::Deserialize<TableBatchWriteRequest>(noise);  // whatever it yields, it must not crash
}

}  // namespace
