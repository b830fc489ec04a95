// The frame reader: what a frame shows of the menu and the status, and what
// it asked of the world, read from the plugin's own frames and from frames
// made by hand where the plugin would never go.
#include <cmath>

#include "tests/test_support.h"

namespace {

const uint64_t Address = 0x1000;  // any non-null text address

// A drawn text with the style calls that decide how the reader takes it.
std::vector<NativeCall> drawn(const std::string& text, float x, float y, bool centred, float scale = 0.35f) {
    // The style calls come before textBegin and the draw, so the reader applies them to this text.
    // Floats are passed as their bits, and x and y go to textDrawAt.
    return {callOf("textScale", {0, bitsOf(scale)}), callOf("textCentre", {centred ? 1u : 0u}),
            callOf("textBegin", {Address}, {"STRING"}), callOf("textAddString", {Address}, {text}),
            callOf("textDrawAt", {bitsOf(x), bitsOf(y), 0})};
}

// A mark as [Menu] MarksRight draws it: justified (2 right, 1 left), against a wrap that ends at x.
std::vector<NativeCall> drawnMark(const std::string& mark, float x, float y, uint32_t justification,
                                  float scale = 0.35f) {
    // The mark is justified and wrapped to end at the x it is drawn at, which makes it
    // right-aligned when justification is 2.
    return {callOf("textScale", {0, bitsOf(scale)}),    callOf("textJustification", {justification}),
            callOf("textWrap", {0, bitsOf(x)}),         callOf("textBegin", {Address}, {"STRING"}),
            callOf("textAddString", {Address}, {mark}), callOf("textDrawAt", {bitsOf(x), bitsOf(y), 0})};
}

// The parts are joined in order, so each text's style calls stay directly before its own draw.
Frame frameOf(const std::vector<std::vector<NativeCall>>& parts) {
    Frame frame;
    for (const std::vector<NativeCall>& part : parts)
        frame.natives.insert(frame.natives.end(), part.begin(), part.end());
    return frame;
}

// The row marks are copied into a vector so they can be compared whole; -1 means no row was read
// at that index.
std::vector<int> marksOf(const MenuView& menu) {
    return std::vector<int>(menu.rowMark, menu.rowMark + vocab::MenuRows);
}

}  // namespace

// Grip is both accepted and attached, and the highlight is set to place 4 before the menu is ever
// opened.
TEST_F(PluginTest, ReaderSeesTheOpenMenuItsHighlightItsMarksAndTheStatus) {
    host.world.accepted = {vocab::component::Grip};
    host.world.attached = {vocab::component::Grip};
    start();
    host.probe<void(int32_t)>("probeSetHighlightedPlace")(4);
    host.probe<void(const char*)>("probeShowStatus")("hello");
    // While the menu is closed the status is still read, but there is no menu, no active row, no
    // marks and no boxes.
    const FrameReading closed = readFrame(host.runFrame());
    EXPECT_FALSE(closed.menu.open);
    EXPECT_EQ(closed.menu.activeRow, -1);
    EXPECT_EQ(marksOf(closed.menu), std::vector<int>(vocab::MenuRows, -1));
    EXPECT_EQ(closed.status, "hello");
    EXPECT_TRUE(closed.boxes.empty());

    tap(keys::F5);
    const FrameReading open = readFrame(host.runFrame());
    EXPECT_TRUE(open.menu.open);
    EXPECT_EQ(open.menu.activeRow, 4);
    // Row 3, the Grip row, reads 1 because Grip is attached.
    EXPECT_EQ(marksOf(open.menu), (std::vector<int>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(open.status, "hello");
    EXPECT_EQ(open.texts.size(), 8u) << "title, six rows, status";
    EXPECT_EQ(open.boxes.size(), 7u) << "one box per menu line";
    EXPECT_EQ(open.sounds.size(), 1u) << "the opening beeps";
}

// Grip is accepted but not attached, so selecting its row at place 3 gives it.
TEST_F(PluginTest, ReaderListsTheToggleAndTheBeepOfASelect) {
    host.world.accepted = {vocab::component::Grip};
    start();
    host.probe<void(int32_t)>("probeSetHighlightedPlace")(3);
    tap(keys::F5);
    // After F5 opens the menu, the time passes before Numpad5 is pressed.
    host.runFor(200);
    host.press(keys::Numpad5);
    host.runFrame();
    const FrameReading selected = readFrame(host.lastFrame());
    EXPECT_EQ(selected.componentsGiven, std::vector<uint32_t>{vocab::component::Grip});
    EXPECT_TRUE(selected.componentsRemoved.empty());
    ASSERT_EQ(selected.sounds.size(), 1u);
    EXPECT_EQ(selected.sounds[0].id, -1);
    EXPECT_EQ(selected.sounds[0].name, vocab::BeepName);
    EXPECT_EQ(selected.sounds[0].set, vocab::BeepSet);
}

// A label counts for a row only as its caption, blanks, then a mark.
TEST(ReadRowLabel, TakesACaptionThenAMarkAndNothingElse) {
    const struct {
        const char* label;
        bool isRow;
        int row, mark;
    } cases[] = {
        {"Grip Attachment    [ON]", true, 3, 1},
        {"Grip Attachment [OFF]", true, 3, 0},
        {"Silencer EZ Toggle (Default: 'O') [OFF]", true, 0, 0},
        {"Scope Attachment   [ON]", true, 5, 1},
        {"Grip Attachment", false, 0, 0},
        {"Grip Attachment[ON]", false, 0, 0},
        {"Grip Attachments [ON]", false, 0, 0},
        {"Brassfit by Tolvane [ON]", false, 0, 0},
        {" [ON]", false, 0, 0},
        {"Muzzle Attachment [ON]", true, vocab::MuzzleRow, 1},
        {"Barrel Attachment  [OFF]", true, vocab::BarrelRow, 0},
        {"Barrel Attachment [1/2]", false, 0, 0},
        {"Tint    [3/8]", true, vocab::TintRow, 2},
        {"Tint [OFF]", true, vocab::TintRow, 0},
        {"Livery  [ON]", true, vocab::LiveryRow, 1},
        {"Livery  [3/8]", false, 0, 0},
        {"Livery Color [5/32]", true, vocab::LiveryColorRow, 2},
        {"Livery Color [-/32]", true, vocab::LiveryColorRow, 2},
        {"Livery Color  [OFF]", true, vocab::LiveryColorRow, 0},
        {"Grip Attachment [3/8]", false, 0, 0},
    };
    for (const auto& c : cases) {
        // Both start at -1 so a reader that leaves them unset is seen.
        int row = -1, mark = -1;
        const bool isRow = readRowLabel(c.label, row, mark);
        EXPECT_EQ(isRow, c.isRow) << c.label;
        // Row and mark are checked only when both sides agree it is a row; a disagreement has
        // already failed above.
        if (!isRow || !c.isRow) continue;
        EXPECT_EQ(row, c.row) << c.label;
        EXPECT_EQ(mark, c.mark) << c.label;
    }
}

// Only the centred text drawn exactly at (0.5, 0.5) is the status. A left-aligned text at that
// point, or a centred one moved by 0.01 or 0.1, is not.
TEST(ReadFrame, TheStatusIsTheCentredTextAtTheMiddleOfTheScreen) {
    EXPECT_EQ(readFrame(frameOf({drawn("left", 0.5f, 0.5f, false), drawn("here", 0.5f, 0.5f, true)})).status, "here");
    EXPECT_FALSE(readFrame(frameOf({drawn("off centre", 0.5f, 0.51f, true)})).status.has_value());
    EXPECT_FALSE(readFrame(frameOf({drawn("moved", 0.4f, 0.5f, true)})).status.has_value());
}

// The title at scale 0.5 opens the menu. Grip, drawn at the highlighted scale, is row 3 and the
// active row, while Magazine's [OFF] gives row 2 a mark of 0.
TEST(ReadFrame, TheHighlightIsTheRowDrawnAtTheHighlightedScale) {
    const Frame frame = frameOf({drawn(vocab::MenuTitle, 0.1f, 0.1f, false, 0.5f),
                                 drawn("Magazine Attachment [OFF]", 0.1f, 0.2f, false, 0.35f),
                                 drawn("Grip Attachment [ON]", 0.1f, 0.3f, false, vocab::ActiveRowScale)});
    const MenuView menu = readFrame(frame).menu;
    EXPECT_TRUE(menu.open);
    EXPECT_EQ(menu.activeRow, 3);
    EXPECT_EQ(marksOf(menu), (std::vector<int>{-1, -1, 0, 1, -1, -1}));
    EXPECT_FALSE(readFrame(frameOf({drawn("Grip Attachment [ON]", 0.1f, 0.3f, false, 0.4f)})).menu.open)
        << "rows without the title are no open menu";
}

// Calls the host does not act on, and draws it finds fault with, show nothing.
TEST(ReadFrame, IgnoresCallsTheHostWouldNotCarryOut) {
    // giveComponent with two arguments is dropped. removeComponent with three is read, and its
    // third argument, 3, is the component.
    const NativeCall shortOfAnArgument = callOf("giveComponent", {1, 2});
    const FrameReading reading = readFrame(frameOf(
        {drawn(vocab::MenuTitle, NAN, 0.1f, false), {shortOfAnArgument, callOf("removeComponent", {1, 2, 3})}}));
    EXPECT_FALSE(reading.menu.open) << "a title drawn at a non-finite place";
    EXPECT_TRUE(reading.texts.empty());
    EXPECT_TRUE(reading.componentsGiven.empty()) << "a call short of an argument";
    EXPECT_EQ(reading.componentsRemoved, std::vector<uint32_t>{3});
}

// With [Menu] MarksRight a row is its caption, then its mark right-justified:
// the two read as one row, a mark drawn any other way does not.
TEST(ReadFrame, ACaptionAndTheRightJustifiedMarkAfterItAreOneRow) {
    const Frame frame =
        frameOf({drawn(vocab::MenuTitle, 0.1f, 0.1f, false, 0.5f), drawn("Silencer Attachment", 0.1f, 0.2f, false),
                 drawnMark("[OFF]", 0.24f, 0.2f, 2), drawn("Magazine Attachment", 0.1f, 0.25f, false),
                 drawnMark("[ON]", 0.24f, 0.25f, 1), drawnMark("[ON]", 0.24f, 0.28f, 2),
                 drawn("Grip Attachment", 0.1f, 0.3f, false, vocab::ActiveRowScale),
                 drawnMark("[ON]", 0.24f, 0.3f, 2, vocab::ActiveRowScale), drawn("Tint", 0.1f, 0.4f, false),
                 drawnMark("[3/8]", 0.24f, 0.4f, 2)});
    const FrameReading reading = readFrame(frame);
    // texts[0] is the title and texts[1] the Silencer caption, so texts[2] is its right-justified
    // [OFF] and texts[4] is Magazine's left-justified [ON].
    EXPECT_EQ(marksOf(reading.menu), (std::vector<int>{-1, 0, -1, 1, -1, -1}))
        << "the magazine's mark left-justified, and a mark after another mark, are no row";
    // Grip's caption and its mark are both drawn at the highlighted scale, so together they make
    // active row 3 with mark 1.
    EXPECT_EQ(reading.menu.activeRow, 3);
    EXPECT_EQ(reading.menu.rowMark[vocab::TintRow], 2);
    // The tint's mark keeps its text "[3/8]" as well as its mark of 2.
    EXPECT_EQ(reading.menu.tintMark, "[3/8]");
    EXPECT_TRUE(reading.texts[2].style.rightJustified);
    EXPECT_FALSE(reading.texts[4].style.rightJustified);
}
