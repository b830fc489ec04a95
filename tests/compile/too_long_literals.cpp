// Compiled by ctest, once per case: each TOO_LONG case must be refused by
// the compiler, and the same texts one byte shorter must compile.
#include "src/core/fixed_text.h"
#include "src/screen/menu_line.h"
#include "src/screen/status_message.h"

#if defined(TOO_LONG_CAPTION)
const MenuCaption caption = "Silencer EZ Toggle (Default: 'O') and a caption of sixty-four by!";
#elif defined(TOO_LONG_STATUS)
const StatusText status =
    "A component name of forty-seven bytes, no more! Attached, and so on, up to ninety-nine bytes: done.!";
#elif defined(TOO_LONG_APPEND)
void appendTooMuch(FixedText<4>& text) { text.append("abcde"); }
#else
const MenuCaption caption = "Silencer EZ Toggle (Default: 'O') and a caption of sixty-four by";
const StatusText status =
    "A component name of forty-seven bytes, no more! Attached, and so on, up to ninety-nine bytes: done.";
void appendEnough(FixedText<4>& text) { text.append("abcd"); }
#endif
