#pragma once

#include <QString>
#include <QStringView>
#include <array>

namespace vaultrix::storage {

// A base's cipher as the user sees it: its algorithm code (slot 9) and its name in the program's
// lists.
struct CipherName {
    QStringView code;
    QStringView name;
};

// In the order the settings window lists them.
inline constexpr std::array<CipherName, 8> kCipherNames{{
    {u"rc", u"RC4"},
    {u"rd", u"RijnDael"},
    {u"bf", u"BlowFish"},
    {u"ds", u"DES"},
    {u"gst", u"GOST"},
    {u"sj", u"Skipjack"},
    {u"tea", u"TEA"},
    {u"tf", u"TwoFish"},
}};

// The name of the cipher with this code; an unknown code is shown as it stands.
QString cipherName(QStringView code);

}  // namespace vaultrix::storage
