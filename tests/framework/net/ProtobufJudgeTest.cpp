// libprotobuf as an outside judge: for every message of ours, random values that we encode are read the same by
// its DynamicMessage, and random messages that it serialises are read the same by us.
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "framework/net/Codec.h"
#include "messages/All.h"
#include "support/Content.h"

namespace nf::net {
namespace {

namespace pb = google::protobuf;

// Checks the codec against libprotobuf in both directions, using random values. The fixture loads
// protoc's descriptors and our own message tables; judge then fills one of our structs, encodes it
// and lets a DynamicMessage parse it, and afterwards fills a DynamicMessage and reads its bytes
// back into our struct. Both halves end in expectSame, which walks the struct's fields and looks
// each one up by name in the descriptor. Filling and comparing recurse through nested records and
// lists.
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {
    using Element = T;
};
// Strings count as scalars here, so what remains after this test and IsList is a nested record.
template <class T>
constexpr bool kScalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

// The fixed seed makes a failure repeatable. Every draw moves the sequence on, so adding or
// reordering draws changes all values after it.
struct Random {
    std::mt19937_64 rng{20261228};

    bool coin() { return rng() & 1; }
    template <class T>
    T value() {
        if constexpr (std::is_same_v<T, bool>) {
            return coin();
        } else if constexpr (std::is_same_v<T, float>) {
            // Whole numbers from -100000 to 100000 divided by 8, so -12500 to 12500 in steps of
            // 0.125. Each is exact in a float and none is NaN, so plain equality works after the
            // round trip.
            return static_cast<float>(static_cast<std::int32_t>(rng() % 200001) - 100000) / 8;
        } else if constexpr (std::is_same_v<T, std::string>) {
            // Whole pieces are joined, never cut, so the multi-byte character stays valid UTF-8.
            // The empty piece and a count of zero both allow an empty string.
            static constexpr std::string_view pieces[] = {"a", "NULL", "", "侠", "\x01", "z9"};
            std::string s;
            for (auto n = rng() % 5; n > 0; --n) s += pieces[rng() % std::size(pieces)];
            return s;
        } else {
            // Small, large and negative values, so every varint length shows up.
            const int shift = static_cast<int>(rng() % (8 * sizeof(T)));
            // The right shift stays between 1 and 63, so it is always defined. For a 32-bit type,
            // shift 0 leaves one random bit, giving 0 or 1, while shift 31 leaves 32 bits, whose
            // top bit can make a signed value negative.
            return static_cast<T>(rng() >> (63 - shift % 63));
        }
    }
};

// --- ours -> libprotobuf ------------------------------------------------------------------------------------------
template <class T>
void fill(T& record, Random& random, int depth);

template <class M>
void fillMember(std::optional<M>& member, Random& random, int depth) {
    // Both coins must come up, so about one member in four is absent.
    if (random.coin() && random.coin()) return;  // absent
    if constexpr (kScalar<M>) {
        member = random.template value<M>();
    } else if constexpr (IsList<M>::value) {
        using E = typename IsList<M>::Element;
        // The list is created before its length is drawn, so it can be present yet empty;
        // expectMember treats that the same as absent.
        auto& list = member.emplace();
        for (auto n = random.rng() % 4; n > 0; --n) {
            if constexpr (kScalar<E>) {
                list.push_back(random.template value<E>());
            } else {
                fill(list.emplace_back(), random, depth + 1);
            }
        }
    } else {
        fill(member.emplace(), random, depth + 1);
    }
}

template <class T>
void fill(T& record, Random& random, int depth) {
    T::fields([&](std::string_view, auto pointer) { fillMember(record.*pointer, random, depth); });
}

// Chooses the getter by the descriptor's type, not by E, because reflection aborts when asked for
// the wrong type. The index is used for repeated fields alone. Strings and messages are handled by
// the caller and would end in the failure below.
template <class E>
E protoScalar(const pb::Message& m, const pb::FieldDescriptor* f, int index) {
    const auto* r = m.GetReflection();
    using C = pb::FieldDescriptor;
    const bool rep = f->is_repeated();
    switch (f->cpp_type()) {
        case C::CPPTYPE_INT32:
            return static_cast<E>(rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f));
        case C::CPPTYPE_UINT32:
            return static_cast<E>(rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f));
        case C::CPPTYPE_INT64:
            return static_cast<E>(rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f));
        case C::CPPTYPE_UINT64:
            return static_cast<E>(rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f));
        case C::CPPTYPE_BOOL:
            return static_cast<E>(rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f));
        case C::CPPTYPE_FLOAT:
            return static_cast<E>(rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f));
        default:
            break;
    }
    ADD_FAILURE() << f->full_name() << ": unexpected type";
    return E{};
}

template <class T>
void expectSame(const T& ours, const pb::Message& theirs, const std::string& where);

template <class M>
void expectMember(const std::optional<M>& ours, const pb::Message& theirs, const pb::FieldDescriptor* f,
                  const std::string& where) {
    const auto* r = theirs.GetReflection();
    if constexpr (IsList<M>::value) {
        using E = typename IsList<M>::Element;
        const int size = r->FieldSize(theirs, f);
        // An empty list puts nothing on the wire, so absent and empty must compare equal. ASSERT
        // is needed because the loop indexes our list up to their size.
        ASSERT_EQ(ours ? static_cast<int>(ours->size()) : 0, size) << where;
        for (int i = 0; i < size; ++i) {
            if constexpr (std::is_same_v<E, std::string>) {
                EXPECT_EQ((*ours)[i], r->GetRepeatedString(theirs, f, i)) << where;
            } else if constexpr (kScalar<E>) {
                EXPECT_EQ((*ours)[i], protoScalar<E>(theirs, f, i)) << where;
            } else {
                expectSame((*ours)[i], r->GetRepeatedMessage(theirs, f, i), where + "[]");
            }
        }
    } else {
        // Presence is compared before the value: in proto2 a field set to 0 differs from one that
        // was never set.
        ASSERT_EQ(ours.has_value(), r->HasField(theirs, f)) << where;
        if (!ours) return;
        if constexpr (std::is_same_v<M, std::string>) {
            EXPECT_EQ(*ours, r->GetString(theirs, f)) << where;
        } else if constexpr (kScalar<M>) {
            EXPECT_EQ(*ours, protoScalar<M>(theirs, f, 0)) << where;
        } else {
            expectSame(*ours, r->GetMessage(theirs, f), where);
        }
    }
}

template <class T>
void expectSame(const T& ours, const pb::Message& theirs, const std::string& where) {
    int count = 0;
    T::fields([&](std::string_view name, auto pointer) {
        const auto* f = theirs.GetDescriptor()->FindFieldByName(std::string(name));
        // Inside the lambda, ASSERT leaves only this field's visit; the walk goes on with the next
        // one.
        ASSERT_NE(f, nullptr) << where << "." << name;
        ++count;
        expectMember(ours.*pointer, theirs, f, where + "." + std::string(name));
    });
    // The lookup by name catches a field that only our struct has; the count catches one that only
    // the descriptor has.
    EXPECT_EQ(count, theirs.GetDescriptor()->field_count()) << where;
}

// --- libprotobuf -> ours ------------------------------------------------------------------------------------------
void fillProto(pb::Message& m, Random& random, int depth) {
    const auto* d = m.GetDescriptor();
    const auto* r = m.GetReflection();
    using C = pb::FieldDescriptor;
    for (int i = 0; i < d->field_count(); ++i) {
        const auto* f = d->field(i);
        if (random.coin() && random.coin()) continue;
        // A repeated field gets 0 to 3 elements; a singular one that was not skipped is set
        // exactly once.
        const int n = f->is_repeated() ? static_cast<int>(random.rng() % 4) : 1;
        for (int k = 0; k < n; ++k) {
            const bool rep = f->is_repeated();
            switch (f->cpp_type()) {
                case C::CPPTYPE_INT32: {
                    const auto v = random.value<std::int32_t>();
                    rep ? r->AddInt32(&m, f, v) : r->SetInt32(&m, f, v);
                    break;
                }
                case C::CPPTYPE_UINT32: {
                    const auto v = random.value<std::uint32_t>();
                    rep ? r->AddUInt32(&m, f, v) : r->SetUInt32(&m, f, v);
                    break;
                }
                case C::CPPTYPE_INT64: {
                    const auto v = random.value<std::int64_t>();
                    rep ? r->AddInt64(&m, f, v) : r->SetInt64(&m, f, v);
                    break;
                }
                case C::CPPTYPE_UINT64: {
                    const auto v = random.value<std::uint64_t>();
                    rep ? r->AddUInt64(&m, f, v) : r->SetUInt64(&m, f, v);
                    break;
                }
                case C::CPPTYPE_BOOL: {
                    const auto v = random.value<bool>();
                    rep ? r->AddBool(&m, f, v) : r->SetBool(&m, f, v);
                    break;
                }
                case C::CPPTYPE_FLOAT: {
                    const auto v = random.value<float>();
                    rep ? r->AddFloat(&m, f, v) : r->SetFloat(&m, f, v);
                    break;
                }
                case C::CPPTYPE_STRING: {
                    const auto v = random.value<std::string>();
                    rep ? r->AddString(&m, f, v) : r->SetString(&m, f, v);
                    break;
                }
                case C::CPPTYPE_MESSAGE:
                    // MutableMessage marks the field present even if every field inside it is then
                    // skipped, so present but empty records are tested too.
                    fillProto(rep ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f), random, depth + 1);
                    break;
                default:
                    ADD_FAILURE() << f->full_name() << ": unexpected type";
            }
        }
    }
}

class ProtobufJudgeTest : public ::testing::Test {
protected:
    ProtobufJudgeTest() {
        // The content builder keeps the descriptor set that protoc made of our message files.
        std::ifstream in(test::contentDir().parent_path() / "gen" / "proto" / "messages.desc", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        pb::FileDescriptorSet set;
        // Empty input parses as an empty set, so a missing descriptor file does not fail here but
        // at the type lookup in judge.
        EXPECT_TRUE(set.ParseFromString(bytes.str()));
        // BuildFile needs a file's imports in the pool already, which holds because protoc writes
        // the set with dependencies first.
        for (const auto& file : set.file()) EXPECT_NE(pool_.BuildFile(file), nullptr) << file.name();
    }

    // The package and the message name form the full name for the pool, such as "c2s.SAME", while
    // direction and code find our own description. One binding serves all 200 rounds, for writing
    // as well as reading.
    template <class T>
    void judge(Direction direction, const char* package) {
        const std::string where = std::string(package) + "." + std::string(T::name);
        const auto* description = tables_.find(direction, T::code);
        ASSERT_NE(description, nullptr) << where;
        const auto* type = pool_.FindMessageTypeByName(where);
        ASSERT_NE(type, nullptr) << where;
        const auto binding = bindMessage<T>(*description, direction);
        for (int round = 0; round < 200; ++round) {
            T ours;
            fill(ours, random_, 0);
            Writer out;
            EncodeContext context;
            ASSERT_TRUE(writeMessage(out, *binding, &ours, context));
            std::unique_ptr<pb::Message> theirs(factory_.GetPrototype(type)->New());
            ASSERT_TRUE(theirs->ParseFromString(out.bytes())) << where;
            expectSame(ours, *theirs, where);

            std::unique_ptr<pb::Message> sent(factory_.GetPrototype(type)->New());
            // A fresh message is filled, so the second half tests values libprotobuf produced
            // itself, not an echo of our bytes.
            fillProto(*sent, random_, 0);
            const std::string bytes = sent->SerializeAsString();
            T back;
            Reader in(bytes);
            ASSERT_TRUE(readMessage(in, *binding, &back)) << where;
            expectSame(back, *sent, where);
            // An ASSERT inside the helpers only leaves the helper, so this check ends the rounds
            // after the first mismatch. It sees the whole test's result: once one message has
            // failed, those after it get a single round each.
            if (testing::Test::HasFailure()) return;
        }
    }

    // Declared before the factory so that it is destroyed after it; the factory's message types
    // point into the pool's descriptors.
    pb::DescriptorPool pool_;
    pb::DynamicMessageFactory factory_;
    MessageTables tables_ = MessageTables::load((test::contentDir() / "messages.json").string());
    Random random_;
};

TEST_F(ProtobufJudgeTest, EveryRequestReadsTheSameBothWays) {
// The list macro applies this to each name it holds, so a message added to the list is judged with
// no change here.
#define NF_JUDGE(NAME) judge<c2s::NAME>(Direction::C2S, "c2s");
    NF_C2S_MESSAGES(NF_JUDGE)
#undef NF_JUDGE
}

// gtest builds a new fixture for each test, so the random sequence starts from the seed again and
// does not depend on which tests ran before.
TEST_F(ProtobufJudgeTest, EveryServerMessageReadsTheSameBothWays) {
#define NF_JUDGE(NAME) judge<s2c::NAME>(Direction::S2C, "s2c");
    NF_S2C_MESSAGES(NF_JUDGE)
#undef NF_JUDGE
}

}  // namespace
}  // namespace nf::net
