/*
 * Turns a cell value into its on-screen text. FormatForDisplay sends numbers to ShowNumber, which
 * matches the format string against a fixed table with one function per entry and falls back to
 * the general form. Every numeric path starts from DecimalOf, which fixes 15 significant decimal
 * digits; KeepDigits rounds on those digits and Fixed or Scientific lays them out, so rounding
 * never sees binary error. Date and time formats read the number as a serial day, which
 * MomentOfSerial splits into a date and seconds.
 */
#include "number_format_display.h"

#include <cmath>
#include <cstdio>
#include <cwctype>
#include <string>

namespace {

constexpr wchar_t kFullWidthYen = L'\uFFE5';
constexpr wchar_t kFullWidthMinus = L'\uFF0D';

// Only digits, signs, points, commas and exponent letters pass through here, so widening each byte
// on its own is enough.
std::wstring Widen(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// |number| as decimal digits rounded half away from zero, as people round; taken from
// its 15 significant digits first, so 2.675 rounds to 2.68 as it reads, not to the
// 2.67 its binary value would give.
struct Decimal {
    std::string digits; // no leading zeros unless the value is zero
    int point = 0;      // value = 0.digits * 10^point
};

// For 0.05, "%.14e" prints 5.00000000000000e-02, which gives the 15 digits 500000000000000 and
// point -2 + 1 = -1.
Decimal DecimalOf(double magnitude) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    Decimal decimal;
    const std::string text(buffer);
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            decimal.digits += text[i];
    decimal.point = std::atoi(text.c_str() + e + 1) + 1;
    return decimal;
}

// Keeps `count` leading digits, rounding the rest away.
void KeepDigits(Decimal& decimal, int count) {
    if (count >= static_cast<int>(decimal.digits.size()))
        return;
    // The kept position lies before the first digit, so the value rounds to zero: 0.0006 at two
    // decimals has point -3 and count -1.
    if (count < 0) {
        decimal.digits.clear();
        return;
    }
    const bool up = decimal.digits[count] >= '5';
    decimal.digits.resize(count);
    if (!up)
        return;
    int i = count - 1;
    while (i >= 0 && decimal.digits[i] == '9')
        decimal.digits[i--] = '0';
    // Either the carry ran through every kept digit or nothing was kept. 0.999 at two decimals
    // turns 99 into 00 and becomes 100 with point 1; 0.005 keeps no digit but rounds up to 1 with
    // point -1, which reads as 0.01.
    if (i < 0) {
        decimal.digits.insert(decimal.digits.begin(), '1');
        ++decimal.point;
    } else {
        ++decimal.digits[i];
    }
}

// Positions before or after the stored digits read as zeros, which supplies the leading zeros of
// small fractions and the trailing zeros of padded decimals.
char DigitAt(const Decimal& decimal, int index) {
    return index >= 0 && index < static_cast<int>(decimal.digits.size()) ? decimal.digits[index]
                                                                         : '0';
}

struct FixedText {
    std::string integer;
    std::string fraction;

    // Callers use this to drop the minus of a negative that rounds to nothing, so -0.001 shows as
    // 0.00.
    bool IsZero() const {
        return integer.find_first_not_of('0') == std::string::npos &&
               fraction.find_first_not_of('0') == std::string::npos;
    }
};

FixedText Fixed(double magnitude, int fractionDigits) {
    Decimal decimal = DecimalOf(magnitude);
    // Rounds at the last decimal wanted: 0.05 with two decimals keeps point + 2 = 1 digit.
    KeepDigits(decimal, decimal.point + fractionDigits);
    FixedText fixed;
    for (int i = 0; i < decimal.point; ++i)
        fixed.integer += DigitAt(decimal, i);
    const size_t firstNonZero = fixed.integer.find_first_not_of('0');
    // A value below one has no integer digits and gets a single 0.
    fixed.integer = firstNonZero == std::string::npos ? "0" : fixed.integer.substr(firstNonZero);
    for (int j = 0; j < fractionDigits; ++j)
        fixed.fraction += DigitAt(decimal, decimal.point + j);
    return fixed;
}

std::string Grouped(const std::string& integer) {
    std::string grouped;
    const int length = static_cast<int>(integer.size());
    for (int i = 0; i < length; ++i) {
        // A comma goes before each digit that has a multiple of three digits from it to the end,
        // so 1234567 gives 1,234,567.
        if (i > 0 && (length - i) % 3 == 0)
            grouped += ',';
        grouped += integer[i];
    }
    return grouped;
}

std::string ExponentText(int exponent) {
    char buffer[16];
    // The exponent always has at least two digits, as in E+04 or E-10; three-digit exponents print
    // in full.
    std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return buffer;
}

// Mantissa with `fractionDigits` decimals and its exponent, e.g. 1.23E+04.
std::string Scientific(double magnitude, int fractionDigits, bool trimZeros) {
    if (magnitude == 0)
        return "0." + std::string(fractionDigits, '0') + ExponentText(0);
    Decimal decimal = DecimalOf(magnitude);
    // Rounding may carry into a new leading digit: 9.999 with two decimals becomes the digits 1000
    // at point 2, which reads as 1.00E+01.
    KeepDigits(decimal, 1 + fractionDigits);
    std::string fraction;
    for (int j = 1; j <= fractionDigits; ++j)
        fraction += DigitAt(decimal, j);
    // The general form trims, so 1.5e12 reads 1.5E+12 and an exact power of ten loses its point
    // entirely.
    if (trimZeros)
        fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string text(1, DigitAt(decimal, 0));
    if (!fraction.empty())
        text += "." + fraction;
    return text + ExponentText(decimal.point - 1);
}

std::wstring Sign(double number, bool roundsToZero) {
    return number < 0 && !roundsToZero ? L"-" : L"";
}

// ---- one function a format ----

DisplayText FixedTwo(double number) {
    const FixedText fixed = Fixed(std::fabs(number), 2);
    return {Sign(number, fixed.IsZero()) + Widen(fixed.integer + "." + fixed.fraction)};
}

DisplayText YenCurrency(double number) {
    const FixedText fixed = Fixed(std::fabs(number), 2);
    return {Sign(number, fixed.IsZero()) + kFullWidthYen +
            Widen(Grouped(fixed.integer) + "." + fixed.fraction)};
}

// Four sections: positive, negative, zero, text, each with the yen sign at the left
// edge and the figure at the right.
DisplayText YenAccounting(double number) {
    DisplayText display;
    display.text = std::wstring(1, kFullWidthYen);
    // The fill point sits right after the yen sign, so the sign keeps to the left edge and the
    // figure to the right.
    display.fillAt = display.text.size();
    if (number == 0) {
        display.text += std::wstring(1, kFullWidthMinus) + L"   ";
        return display;
    }
    const FixedText fixed = Fixed(std::fabs(number), 2);
    display.text +=
        (number < 0 ? L"-" : L"") + Widen(Grouped(fixed.integer) + "." + fixed.fraction) + L" ";
    return display;
}

struct CivilDate {
    int year, month, day;
};

// Days since 1 March of year 0 to a civil date (the proleptic Gregorian calendar).
CivilDate CivilFromDays(long long days) {
    // Years here run from March to February, so each leap day is the last day of its year. 146097
    // is the number of days in one 400-year Gregorian cycle, and subtracting 146096 first makes
    // the era division round down for negative counts.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 10 and 11 are January and February; these fall in the next
    // calendar year, which the line below adds.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
    return {year, month, day};
}

// Serial dates keep the 29 February 1900 that never was (serial 60), so files agree
// with every spreadsheet: serials from 61 count from 30 December 1899, earlier ones
// from 31 December 1899, and 0 reads as 1/0/1900.
CivilDate DateOfSerialDay(long long serial) {
    if (serial == 0)
        return {1900, 1, 0};
    if (serial == 60)
        return {1900, 2, 29};
    const long long unixDaysOf18991230 = -25569;
    // Serials before the phantom day get one day more: serial 1 lands on 1 January 1900 and serial
    // 59 on 28 February, while serial 61 is 1 March 1900.
    return CivilFromDays(unixDaysOf18991230 + serial + (serial < 60 ? 1 : 0));
}

constexpr double kLastSerialDate = 2958465.99999; // 31 December 9999

bool IsSerialDate(double number) {
    return number >= 0 && number <= kLastSerialDate;
}

struct SerialMoment {
    CivilDate date;
    int hour, minute, second;
};

SerialMoment MomentOfSerial(double number) {
    // Rounding to whole seconds first lets a time a hair below midnight roll over to the next day
    // at 00:00:00; 1.5 gives day 1 at 12:00:00. IsSerialDate keeps the number nonnegative, so the
    // division and remainder need no sign handling.
    const long long seconds = std::llround(number * 86400.0);
    const long long day = seconds / 86400, inDay = seconds % 86400;
    return {DateOfSerialDay(day), static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
            static_cast<int>(inDay % 60)};
}

DisplayText MonthDayYear(double number) {
    if (!IsSerialDate(number))
        return {GeneralNumberText(number)};
    const CivilDate date = MomentOfSerial(number).date;
    return {std::to_wstring(date.month) + L"/" + std::to_wstring(date.day) + L"/" +
            std::to_wstring(date.year)};
}

DisplayText MonthNameDayYear(double number) {
    static const wchar_t* const kMonthNames[] = {
        L"January", L"February", L"March",     L"April",   L"May",      L"June",
        L"July",    L"August",   L"September", L"October", L"November", L"December"};
    if (!IsSerialDate(number))
        return {GeneralNumberText(number)};
    const CivilDate date = MomentOfSerial(number).date;
    return {std::wstring(kMonthNames[date.month - 1]) + L" " + std::to_wstring(date.day) + L", " +
            std::to_wstring(date.year)};
}

DisplayText TwelveHourTime(double number) {
    if (!IsSerialDate(number))
        return {GeneralNumberText(number)};
    const SerialMoment moment = MomentOfSerial(number);
    // Hour 0 shows as 12 AM and hour 12 as 12 PM.
    const int hour12 = moment.hour % 12 == 0 ? 12 : moment.hour % 12;
    wchar_t buffer[32];
    std::swprintf(buffer, 32, L"%d:%02d:%02d %ls", hour12, moment.minute, moment.second,
                  moment.hour < 12 ? L"AM" : L"PM");
    return {buffer};
}

DisplayText PercentTwo(double number) {
    // The number is scaled by 100 before rounding, so 0.5 shows as 50.00%.
    const FixedText fixed = Fixed(std::fabs(number) * 100, 2);
    return {Sign(number, fixed.IsZero()) + Widen(fixed.integer + "." + fixed.fraction) + L"%"};
}

// "# ?/?": the whole part, then the nearest fraction with a one-digit denominator; a
// fraction that rounds away leaves blanks of its width so figures stay aligned.
DisplayText OneDigitFraction(double number) {
    const double magnitude = std::fabs(number);
    if (magnitude >= 1e15)
        return {GeneralNumberText(number)};
    double whole = std::floor(magnitude);
    const double part = magnitude - whole;
    int bestNumerator = 0, bestDenominator = 1;
    // Starting from the error of 0/1 and having to beat it by more than 1e-12 means equal fits
    // keep the smaller denominator: 0.5 picks 1/2, not 2/4.
    double bestError = part;
    for (int denominator = 1; denominator <= 9; ++denominator) {
        const int numerator = static_cast<int>(std::lround(part * denominator));
        const double error = std::fabs(part - static_cast<double>(numerator) / denominator);
        if (error < bestError - 1e-12) {
            bestError = error;
            bestNumerator = numerator;
            bestDenominator = denominator;
        }
    }
    // A fraction that rounds to a whole carries into the whole part: 0.95 fits 1/1 best and shows
    // as 1.
    if (bestNumerator == bestDenominator) {
        whole += 1;
        bestNumerator = 0;
    }
    // The minus appears only when something nonzero is shown, so -0.01 reads as 0.
    const std::wstring sign = number < 0 && (whole > 0 || bestNumerator > 0) ? L"-" : L"";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    if (bestNumerator == 0)
        return {sign + Widen(buffer) + L"    "};
    const std::wstring fraction =
        std::to_wstring(bestNumerator) + L"/" + std::to_wstring(bestDenominator);
    if (whole == 0)
        return {L" " + sign + fraction};
    return {sign + Widen(buffer) + L" " + fraction};
}

DisplayText ScientificTwo(double number) {
    return {(number < 0 ? L"-" : L"") + Widen(Scientific(std::fabs(number), 2, false))};
}

DisplayText GeneralForm(double number) {
    return {GeneralNumberText(number)};
}

bool SameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    return true;
}

struct NumberFormatRule {
    const wchar_t* format;
    DisplayText (*show)(double number);
};

const NumberFormatRule kNumberFormatRules[] = {
    {L"0.00", FixedTwo},
    {L"\uFFE5#,##0.00", YenCurrency},
    {L"\uFFE5* #,##0.00 ;\uFFE5* -#,##0.00 ;\uFFE5* \uFF0D?? ;@", YenAccounting},
    {L"m/d/yyyy", MonthDayYear},
    {L"mmmm d, yyyy", MonthNameDayYear},
    {L"h:mm:ss AM/PM", TwelveHourTime},
    {L"0.00%", PercentTwo},
    {L"# ?/?", OneDigitFraction},
    {L"0.00E+00", ScientificTwo},
    {L"@", GeneralForm},
};

// Formats are matched exactly, character for character; only General ignores case.
DisplayText ShowNumber(double number, std::wstring_view numberFormat) {
    if (SameIgnoringCase(numberFormat, L"General"))
        return GeneralForm(number);
    for (const auto& rule : kNumberFormatRules)
        if (numberFormat == rule.format)
            return rule.show(number);
    return GeneralForm(number);
}

} // namespace

std::wstring GeneralNumberText(double number) {
    if (!std::isfinite(number))
        return L"#NUM!";
    if (number == 0)
        return L"0";
    const double magnitude = std::fabs(number);
    const std::wstring sign = number < 0 ? L"-" : L"";
    // Large and tiny magnitudes go scientific with up to five decimals, trailing zeros trimmed:
    // 123456789012 shows as 1.23457E+11.
    if (magnitude >= 1e11 || magnitude < 1e-9)
        return sign + Widen(Scientific(magnitude, 5, true));
    const int integerDigits = std::max(1, DecimalOf(magnitude).point);
    // Decimals fill the figure out to ten digits in all: 1/3 has one integer digit and shows as
    // 0.333333333, and 12345.678 gets five decimals before trimming back to 12345.678.
    FixedText fixed = Fixed(magnitude, std::max(0, 10 - integerDigits));
    fixed.fraction.erase(fixed.fraction.find_last_not_of('0') + 1);
    std::string text = fixed.integer;
    if (!fixed.fraction.empty())
        text += "." + fixed.fraction;
    return (fixed.IsZero() ? L"" : sign) + Widen(text);
}

DisplayText FormatForDisplay(const CellValueView& value, std::wstring_view numberFormat) {
    switch (value.kind) {
    case CellValueKind::Empty:
        return {};
    case CellValueKind::Number:
        return ShowNumber(value.number, numberFormat);
    case CellValueKind::Logical:
        return {value.logical ? L"TRUE" : L"FALSE"};
    case CellValueKind::Text:
    case CellValueKind::Error:
        // Error cells show their stored text as it is.
        return {std::wstring(value.text)};
    }
    return {};
}
