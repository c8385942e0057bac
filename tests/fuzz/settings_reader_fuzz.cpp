// The settings reader on arbitrary bytes: the input is the settings file, read
// through the INI store the program uses, then the three settings; the lenient
// number reading on the input as text; and a speed written back must read back
// as the same number.
#include "fuzz_support.h"
#include "platform/ini_settings_store.h"
#include "settings/settings.h"

#include <QGuiApplication>
#include <QString>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>

namespace zorbly::fuzz {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The C library's strtod is a second opinion wherever the two grammars agree:
// after the blanks, a plain decimal number with an optional exponent. strtod
// also takes "1.e5", hexadecimal, "inf" and "nan"; those are left out.
void checkAgainstStrtod(std::string_view text, double lenient) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::string rest(text.substr(i));
    if (rest.find('\0') != std::string::npos)
        rest.resize(rest.find('\0'));
    std::size_t k = 0;
    if (k < rest.size() && (rest[k] == '+' || rest[k] == '-'))
        ++k;
    if (k >= rest.size() || !(isDigit(rest[k]) || rest[k] == '.')) {
        FUZZ_CHECK(lenient == 0.0);
        return;
    }
    char *end = nullptr;
    const double reference = std::strtod(rest.c_str(), &end);
    const std::string_view used(rest.data(), static_cast<std::size_t>(end - rest.data()));
    for (char c : used) {
        if (!(isDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E'))
            return;
    }
    const std::size_t point = used.find('.');
    if (point != std::string_view::npos && (point + 1 == used.size() || !isDigit(used[point + 1])))
        return; // "1." and "1.e5": a point needs a digit after it here
    FUZZ_CHECK(lenient == reference);
}

// Rounding once to single precision and rounding the double to single may
// differ by the last place, never more.
void checkSingle(double lenient, float single) {
    FUZZ_CHECK(!std::isnan(single));
    const float viaDouble = static_cast<float>(lenient);
    if (std::isinf(lenient) || std::isinf(viaDouble)) {
        FUZZ_CHECK(std::isinf(single) ? std::signbit(single) == std::signbit(lenient)
                                      : std::fabs(single) == std::numeric_limits<float>::max());
        return;
    }
    FUZZ_CHECK(single == viaDouble || single == std::nextafter(viaDouble, INFINITY) ||
               single == std::nextafter(viaDouble, -INFINITY));
}

void run(std::string_view bytes) {
    // QSettings keeps the files it has read in a cache that trusts size and
    // time stamp, and two inputs of one size written within the same
    // millisecond would look alike to it. Each input gets a time stamp of its
    // own instead of a new file name, so that the cache does not grow (a
    // growing heap makes libFuzzer look for leaks after every input).
    static const fs::path root = freshFolder("settings");
    static long runs = 0;
    const fs::path file = root / "Zorbly.ini";
    writeFile(file, bytes);
    const struct timespec stamps[2] = {{0, UTIME_OMIT}, {946684800 + ++runs, 0}};
    FUZZ_CHECK(::utimensat(AT_FDCWD, file.c_str(), stamps, 0) == 0);
    IniSettingsStore store(QString::fromStdString(root.string()));

    const float speed = ReadSpeedSetting(store);
    FUZZ_CHECK(speed >= 0.0f && speed <= kSlowestStoredSpeed);
    const std::int16_t talk = ReadTalkSetting(store);
    (void)talk;
    const std::string pieces = ReadPiecesSetting(store);
    FUZZ_CHECK(!pieces.empty());

    const double lenient = LenientNumber(bytes);
    FUZZ_CHECK(!std::isnan(lenient));
    checkAgainstStrtod(bytes, lenient);
    checkSingle(lenient, LenientSingle(bytes));

    // The speed is the stored text read leniently, or 0 ("not calibrated")
    // when that is no use for a glide.
    const float storedNumber = LenientSingle(ReadSettingText(store, SpeedSetting));
    const bool usable =
        std::isfinite(storedNumber) && storedNumber >= 0.0f && storedNumber <= kSlowestStoredSpeed;
    FUZZ_CHECK(speed == (usable ? storedNumber : 0.0f));

    // Written back, the speed reads back as the same number, in this run and
    // in the next one (a second store).
    WriteSpeedSetting(store, speed);
    IniSettingsStore nextRun(QString::fromStdString(root.string()));
    const float back = ReadSpeedSetting(nextRun);
    FUZZ_CHECK(back == speed && std::signbit(back) == std::signbit(speed));
    FUZZ_CHECK(ReadSpeedSetting(store) == speed);

    // So does any finite, non-negative number, in or out of the glide range:
    // the text written is exact whatever the size of the number.
    const float any = LenientSingle(bytes);
    if (std::isfinite(any) && any >= 0.0f) {
        WriteSpeedSetting(store, any);
        const float anyBack = LenientSingle(ReadSettingText(nextRun, SpeedSetting));
        FUZZ_CHECK(anyBack == any && std::signbit(anyBack) == std::signbit(any));
    }
}

} // namespace
} // namespace zorbly::fuzz

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // The program reads its settings with a QApplication running; some stored
    // value types (pictures, colours) are only made with one. It gets a command
    // line of its own, so that it takes none of libFuzzer's options away.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char name[] = "settings_reader_fuzz";
    static char *qtArgv[] = {name, nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    std::setlocale(LC_NUMERIC, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    zorbly::fuzz::run(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
