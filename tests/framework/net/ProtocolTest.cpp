// Dispatch of server messages to the handlers registered through their owners' scopes.
#include "framework/net/Protocol.h"

#include <gtest/gtest.h>

#include "messages/connection.h"
#include "support/Content.h"
#include "support/LogCapture.h"

namespace nf::net {
namespace {

using Group = s2c::SERVER_GROUP_ID;

// The scopes are declared after the protocol, so they are destroyed before it, and the handlers
// they own end while the protocol still exists.
class ProtocolTest : public ::testing::Test {
protected:
    Protocol protocol;
    Scope a, b, c;
    std::vector<std::string> calls;

    // A handler logs its name followed by the group id, so "a2" given Group{7} logs "a27"; a
    // message without an id would log -1. With the default key the registration carries no name to
    // match it by.
    void on(const Scope& owner, std::string name, Protocol::HandlerKey key = {}) {
        protocol.add<Group>(
            owner, [this, name](const Group& m) { calls.push_back(name + std::to_string(m.groupId.value_or(-1))); },
            std::move(key));
    }
};

TEST_F(ProtocolTest, HandlersRunInOrderWithTheOneMessage) {
    on(a, "a", "k1");
    on(a, "a", "k1");  // the same handler again: one entry
    on(a, "a2", "k2");
    on(b, "b");
    // One message reaches three handlers yet counts once as received: the repeated "k1" of the
    // same owner added no fourth entry.
    protocol.dispatch(Group{7});
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "a27", "b7"}));
    EXPECT_EQ(protocol.count(Group::code), 3u);
    EXPECT_EQ(protocol.receivedCount(), 1);
}

TEST_F(ProtocolTest, AnOwnerRemovedDuringADispatchIsSkippedAndTheRestAreServed) {
    protocol.add<Group>(a, [&](const Group&) {
        calls.push_back("a");
        // Owner b stands after a in the order, so removing it here must take effect within the
        // running dispatch. A "late1" in the log would mean the handler added below had joined the
        // same pass.
        protocol.remove(Group::code, b);  // b has not been served yet
        on(c, "late");                    // added now: waits for the next message
    });
    on(b, "b");
    protocol.add<Group>(c, [&](const Group&) { calls.push_back("c"); });
    protocol.dispatch(Group{1});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(ProtocolTest, ARemovedHandlerOfAnOwnerThatStaysStillGetsTheMessageInHand) {
    protocol.add<Group>(a, [&](const Group&) {
        calls.push_back("first");
        // Taking out one key leaves its owner registered, and the pass under way still calls
        // "second". Message 2 no longer finds it, which gives first, second, third, then first,
        // third.
        protocol.remove(Group::code, a, "second");
    });
    protocol.add<Group>(
        a, [&](const Group&) { calls.push_back("second"); }, "second");
    protocol.add<Group>(a, [&](const Group&) { calls.push_back("third"); });
    protocol.dispatch(Group{1});
    protocol.dispatch(Group{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "first", "third"}));
}

TEST_F(ProtocolTest, ClearedScopesAndRemovalsEndRegistrations) {
    on(a, "a");
    on(b, "b");
    a.clear();
    protocol.dispatch(Group{1});
    EXPECT_EQ(calls, std::vector<std::string>{"b1"});

    test::LogCapture log;
    // Without an owner the removal covers the whole message code, so b's handler goes too and the
    // next call finds nothing to remove.
    protocol.remove(Group::code);
    protocol.remove(Group::code, b);
    EXPECT_TRUE(log.contains("QKProtocolManager: Not exist"));
    // An empty function is logged and not stored, so the count below stays at zero.
    protocol.add<Group>(a, std::function<void(const Group&)>{});
    EXPECT_TRUE(log.contains("QKProtocolManager:[func] can not be nil"));
    EXPECT_EQ(protocol.count(Group::code), 0u);
}

TEST_F(ProtocolTest, ReceiveDecodesOnceAndDropsTruncatedBodies) {
    const MessageCodec codec(MessageTables::load((test::contentDir() / "messages.json").string()));
    on(a, "a");
    on(b, "b");
    // The length is given explicitly, since a body is raw bytes and not C text. The 5 in it
    // reaches both handlers as the group id, while the body ending in 0xff is refused before
    // either one runs.
    EXPECT_TRUE(protocol.receive(codec, Group::code, std::string("\x08\x05", 2)));
    test::LogCapture log;
    EXPECT_FALSE(protocol.receive(codec, Group::code, std::string("\x08\xff", 2)));
    EXPECT_TRUE(log.contains("truncated message 0x0183"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a5", "b5"}));
}

}  // namespace
}  // namespace nf::net
