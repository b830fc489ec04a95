// The status message: its eleven natives and its lifetime, across the counter's wrap.
#include "tests/test_support.h"

namespace {

// Only loads the plugin and runs no frame, so each test drives drawStatus through probes at clocks
// it sets itself.
class StatusTest : public PluginTest {
protected:
    void SetUp() override { host.load(); }

    void post(const char* text) { host.probe<void(const char*)>("probeShowStatus")(text); }
    // What one drawStatus at the current clock draws.
    std::vector<std::string> drawnNow() {
        // Runs one drawStatus in a frame of its own and returns only the texts that frame drew.
        return textsDrawn(host.runInFrame([&] { host.probe<void()>("probeDrawStatus")(); }));
    }
};

}  // namespace

// With nothing posted, no native is called at any tick, including both ends of the counter.
TEST_F(StatusTest, NothingPostedDrawsNothing) {
    for (uint32_t tick : {0u, 1u, 2499u, 100000u, 0xFFFFFFFFu}) {
        host.setClock(tick);
        EXPECT_TRUE(host.runInFrame([&] { host.probe<void()>("probeDrawStatus")(); }).natives.empty()) << tick;
    }
}

TEST_F(StatusTest, DrawsTheElevenNativesWithTheirExactValues) {
    host.setClock(5000);
    post("Grip Attached");
    const Frame& frame = host.runInFrame([&] { host.probe<void()>("probeDrawStatus")(); });
    std::vector<std::string> described;
    for (const NativeCall& call : frame.natives) described.push_back(call.describe());
    EXPECT_EQ(described, (std::vector<std::string>{"textFont(0)", "textScale(0.550000012, 0.550000012)",
                                                   "textColour(255, 255, 255, 255)", "textWrap(0, 1)", "textCentre(1)",
                                                   "textShadow(0, 0, 0, 0, 0)", "textOutline(1, 0, 0, 0, 205)",
                                                   "textOutlineOn()", "textBegin(\"STRING\")",
                                                   "textAddString(\"Grip Attached\")", "textDrawAt(0.5, 0.5, 0)"}));
    ASSERT_EQ(frame.natives.size(), 11u);
    // Floats travel as their 32-bit patterns: 0x3F0CCCCD is 0.55f, 0x3F800000 is 1.0f and
    // 0x3F000000 is 0.5f. textOutlineOn carries no slot, and drawing allocates nothing.
    EXPECT_EQ(frame.natives[1].slots, (std::vector<uint64_t>{0x3F0CCCCDu, 0x3F0CCCCDu}));
    EXPECT_EQ(frame.natives[3].slots, (std::vector<uint64_t>{0x00000000u, 0x3F800000u}));
    EXPECT_TRUE(frame.natives[7].slots.empty());
    EXPECT_EQ(frame.natives[10].slots, (std::vector<uint64_t>{0x3F000000u, 0x3F000000u, 0u}));
    EXPECT_EQ(frame.pluginAllocations, 0u);
}

// The lifetime runs from the latest post. "second", posted at 11000, still shows at 13499 (2499 ms
// old) and is gone at 13500 (2500 ms old). Two posts at one tick leave the later.
TEST_F(StatusTest, LastsExactly2500MsAndIsReplacedByANewerPost) {
    host.setClock(10000);
    post("first");
    host.setClock(12499);
    EXPECT_EQ(drawnNow(), std::vector<std::string>{"first"});
    host.setClock(11000);
    post("second");
    host.setClock(13499);
    EXPECT_EQ(drawnNow(), std::vector<std::string>{"second"}) << "3499 ms after the first post";
    host.setClock(13500);
    EXPECT_TRUE(drawnNow().empty()) << "the frame at exactly 2500 ms is the first without it";

    host.setClock(20000);
    post("one");
    post("two");
    EXPECT_EQ(drawnNow(), std::vector<std::string>{"two"});
}

// Posted 1000 ms before the wrap, the message is 2499 ms old at tick 1499 and shows; at tick 1500
// it is 2500 ms old and gone. Setting the clock back to the post time must not revive it.
TEST_F(StatusTest, LifetimeHoldsAcrossTheCounterWrapAndAnExpiredMessageStaysExpired) {
    host.setClock(0xFFFFFFFFu - 999);
    post("wrapping");
    for (uint32_t tick : {0xFFFFFFFFu, 0u, 1499u}) {
        host.setClock(tick);
        EXPECT_EQ(drawnNow(), std::vector<std::string>{"wrapping"}) << tick;
    }
    host.setClock(1500);
    EXPECT_TRUE(drawnNow().empty());
    // When the counter comes round to the post time again, the old message
    // must not come back.
    for (uint32_t tick : {0xFFFFFFFFu - 999, 0xFFFFFFFFu - 500}) {
        host.setClock(tick);
        EXPECT_TRUE(drawnNow().empty()) << tick;
    }
}
