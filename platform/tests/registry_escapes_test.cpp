// The escapes of the registry store's text form as a hand-edited or older store file may spell them:
// hexadecimal escapes in either letter case, next to the named escapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry_tree.h"

namespace dunel {
namespace {

TEST(RegistryTextEscapes, HexEscapesReadInEitherLetterCase) {
    const struct {
        std::string quoted;  // as the file holds the value
        std::string value;
    } cases[] = {
        {R"("\x7f")", "\x7f"},
        {R"("\x7F")", "\x7f"},
        {R"("a\x0ab")", "a\nb"},
        {R"("\x1b\x1B\x1f")", "\x1b\x1b\x1f"},
        {R"("\xab\xCd\xeF")", "\xab\xcd\xef"},
        {R"("C:\\x.mp3")", "C:\\x.mp3"},  // an escaped backslash before an x is no hex escape
        {R"("\"\n\r\t")", "\"\n\r\t"},
    };
    for (const auto& c : cases) {
        const std::string text = "Dunel registry 1\n[HKEY_LOCAL_MACHINE\\Software\\Dunel\\Settings]\n\"v\"=" +
                                 c.quoted + "\n";
        RegistryTextDamage damage;
        const RegistryTree tree = ParseRegistryText(text, damage);
        ASSERT_FALSE(damage.Any()) << c.quoted << ": " << damage.lines[0].why;
        const RegistryKey* key = tree.FindKey(HKEY_LOCAL_MACHINE, {"Software", "Dunel", "Settings"});
        ASSERT_NE(key, nullptr) << c.quoted;
        const std::string* value = key->FindValue("v");
        ASSERT_NE(value, nullptr) << c.quoted;
        EXPECT_EQ(*value, c.value) << c.quoted;
    }
}

}  // namespace
}  // namespace dunel
