// The message table and the filling of its placeholders.
#include "core/helpers/messages.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <type_traits>

using namespace tarix;

// No message formats a floating-point value: such a call does not compile.
template <typename... Args>
concept MsgAccepts = requires(const Args &...args) { Msg(65081, args...); };
// The requires-expression only asks whether the call compiles, so these asserts fix the accepted
// argument types: integers and texts pass, and a double, float or bool anywhere in the list makes
// the call ill-formed. The count of values is not part of this check; too many values compile and
// throw at run time instead.
static_assert(MsgAccepts<int> && MsgAccepts<qint64> && MsgAccepts<QString> && MsgAccepts<const char *>);
static_assert(!MsgAccepts<double>, "a floating-point value must not be accepted for a placeholder");
static_assert(!MsgAccepts<float> && !MsgAccepts<int, double>);
// bool is refused as well, even though the language converts it to an integer implicitly.
static_assert(!MsgAccepts<bool>);

namespace {

// One message call and its full expected text; id only labels a failure.
struct MessageCase {
    int id;
    // A function rather than a value, so that Msg runs inside the test: an exception thrown while
    // a namespace-scope array is initialised would end the program before any test ran.
    std::function<QString()> format;
    const char16_t *expected;
};

// The cases cover texts with no placeholder, with numbers and texts in mixed order, and with line
// breaks in both newline-return and return-newline order, each kept as it stands.
const MessageCase kMessageCases[] = {
    {65053, [] { return Msg(65053); }, u"Vymazať zamestnanca ?"},
    {65081, [] { return Msg(65081, 12); },
     u"Prebehlo hromadné spracovanie výplat. Počet spracovaných výplat 12."},
    {65156, [] { return Msg(65156, 3, 2006, QStringLiteral("1,2,5")); },
     u"Budú vymazané všetky výplaty za mesiac 3/2006 v strediskách číslo 1,2,5. Pokračovať ?"},
    {65049, [] { return Msg(65049, "8001011234", "17", QStringLiteral("Novák Ján")); },
     u"Rodné číslo 8001011234 je v databáze už evidované pod os.číslom: 17, menom: Novák Ján. "
     u"Napriek tomu si ho želáte uložiť ?"},
    {65062, [] { return Msg(65062, 2005, 2006); },
     u"Ročné zúčtovanie dane nebolo nájdené. Ak spracovávate rok 2005, je potrebné zmeniť "
     u"výplatné obdobie. Ak spracováte rok 2006 je potrebné najskôr urobiť ročné zúčtovanie dane."},
    {65102, [] { return Msg(65102, 3, "RH3_*.XFDF", "/srv/tarix/vystupy/DATA01/2006"); },
     u"Boli vygenerované 3 súbory RH3_*.XFDF v adresári /srv/tarix/vystupy/DATA01/2006. "
     u"Súbory je možné prezerať v prehliadači Acrobat Reader 6.0 CE alebo vyššom. Prehliadač "
     u"sa otvorí automaticky po dvojkliknutí na daný súbor."},
    {65157, [] { return Msg(65157, QStringLiteral("\"/srv/tarix/ZALOHA/\"")); },
     u"Zálohovanie údajov do adresára \"/srv/tarix/ZALOHA/\".\n\rSpustenie zálohovania spôsobí "
     u"zatvorenie databáz. Neskôr ich môžete otvoriť cez menu \"Výber firmy\".\n\rPokračovať ?"},
    {65110, [] { return Msg(65110, 2006); },
     u"Želáte si vypočítať čistú dennú mzdu pre rok 2006 ?\n\rPozor! Budú zmenené karty "
     u"všetkých zamestnancov !\n\rPokračovať ?"},
    {65150, [] { return Msg(65150); },
     u"Generovanie hromadného príkazu bolo dokončené. \r\n\r\n!!! Sumu pre odvod preddavkov "
     u"alebo dane na daňový úrad je potrebné skontrolovať a prípadne aj manuálne upraviť !!!\r\n"
     u"     Táto suma nezohľadňuje neuplatnené preplatky z minulých mesiacov.\r\n\r\n!!! "
     u"Doporučujeme vždy kontrolovať s výkazmi !!!"},
    {65063, [] { return Msg(65063); },
     u"Nie je možné vytlačiť oznámenie o preplatkoch. Buď nebol vložený záznam do evidencie pre "
     u"ročné zúčtovanie zdravotného poistenia, alebo nebol vložený záznam do evidencie výsledkov "
     u"ročného zúčtovania.\""},
    {65064, [] { return Msg(65064); },
     u"Nie je možné vytlačiť doklad o preddavkoch. Buď nebol vložený záznam do evidencie pre "
     u"ročné zúčtovanie zdravotného poistenia, alebo nie je nastavený spôsob výberu žiadosti : "
     u"\"zamestnanec požiadal zamestnávateľa o vystavenie potvrdenia\""},
    {65163, [] { return Msg(65163); }, u"\"Dátum do\" musí byť väčší ako \"dátum od\"."},
    {65108, [] { return Msg(65108, "SP_123_2006_001.xml"); },
     u"Súbor SP_123_2006_001.xml už existuje. Touto operáciou vznikne nový XML súbor. Naozaj si "
     u"želáte vytvoriť nový XML súbor ? "},
    {65180, [] { return Msg(65180) + QStringLiteral("Table not found"); },
     u"Nastala chyba pri vytváraní tlačovej zostavy. Table not found"},
    {65182, [] { return Msg(65182); },
     u"Nepoužívajte túto funkciu bez písomného súhlasu od spoločnosti NORIX Software House !!!. "
     u"Želáte si spustiť nastavenie garančného poistenia pre všetkých zamestnancov ?"},
    {65024, [] { return Msg(65024); },
     u"Zamestnanca nie je možné zmazať dovtedy, pokým nie sú vymazané jeho výplaty. Ak skončil "
     u"pracovný pomer zamestnanca, stačí nastaviť položku \"Dátum ukončenia\",nepoužíva sa voľba "
     u"vymazanie zamestnanca"},
    {65199, [] { return Msg(65199); }, u"Najskôr je potrebné dokončiť spracovanie zmien"},
};

} // namespace

TEST(MessagesTest, TextsFilledWithTheCallersValues)
{
    // QString::fromUtf16 turns each expected literal into the type Msg returns, so the whole text
    // is compared character for character.
    for (const MessageCase &c : kMessageCases)
        EXPECT_EQ(c.format(), QString::fromUtf16(c.expected)) << "message " << c.id;
}

TEST(MessagesTest, ACountedWordAgreesWithItsCount)
{
    const struct {
        int count;
        const char16_t *generated, *marked;
    } cases[] = {
        {1, u"Bol vygenerovaný 1 súbor RH3 v adresári /v.", u"Bol označený 1 riadok na spracovanie. Pokračovať ?"},
        {3, u"Boli vygenerované 3 súbory RH3 v adresári /v.", u"Boli označené 3 riadky na spracovanie. Pokračovať ?"},
        {5, u"Bolo vygenerovaných 5 súborov RH3 v adresári /v.",
         u"Bolo označených 5 riadkov na spracovanie. Pokračovať ?"},
        {0, u"Bolo vygenerovaných 0 súborov RH3 v adresári /v.",
         u"Bolo označených 0 riadkov na spracovanie. Pokračovať ?"},
    };
    for (const auto &c : cases) {
        // Only the start is compared, because the rest of message 65102 is fixed text after the
        // directory. Count 1 takes the first form, 3 the second, and 0 and 5 the third, and the
        // form changes the verb and participle as well as the noun.
        EXPECT_TRUE(Msg(65102, c.count, "RH3", "/v").startsWith(QString::fromUtf16(c.generated))) << c.count;
        EXPECT_EQ(Msg(65097, c.count), QString::fromUtf16(c.marked));
    }
    // A text without a count keeps its braces as they stand.
    EXPECT_EQ(msg::withPluralForms(QStringLiteral("{a|b|c} {d}"), 2), QStringLiteral("b {d}"));
}

// A name that ends with its own full stop where the text ends a sentence keeps one stop;
// a stop inside the name, or one the text does not follow with its own, stays.
TEST(MessagesTest, ANameEndingInAFullStopEndsTheSentenceOnce)
{
    const struct {
        int id;
        const char *name;
        const char16_t *expected;
    } cases[] = {
        {65140, "DEMO STAV, s.r.o.", u"Chyba pri rušení firmy DEMO STAV, s.r.o."},
        {65140, "Stavby a.s", u"Chyba pri rušení firmy Stavby a.s."},
        {65140, "Firma...", u"Chyba pri rušení firmy Firma..."},
        {65138, "DEMO STAV, s.r.o.", nullptr}, // no stop follows the name: the text as it stands
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Message 65140 ends the sentence after the name with its own stop, so 'Stavby a.s' gains
        // one, 'DEMO STAV, s.r.o.' keeps a single one, and 'Firma...' keeps its three.
        const QString filled = Msg(c.id, c.name);
        if (c.expected)
            EXPECT_EQ(filled, QString::fromUtf16(c.expected));
        else
            EXPECT_EQ(filled, msg::text(c.id).replace(QStringLiteral("%s"), QString::fromUtf8(c.name)));
    }
    // In 65160 a line break, not a stop, follows the name, so the name's own stop stays.
    const QString restore = Msg(65160, "DEMO STAV, s.r.o.");
    EXPECT_TRUE(restore.startsWith(u"POZOR! Obnovou údajov zo záložnej kópie budú definitívne vymazané aktuálne údaje "
                                   u"firmy DEMO STAV, s.r.o.\n\r"))
        << restore.toStdString();
}

TEST(MessagesTest, LineBreaksAreRealCharactersInTheirOrder)
{
    const QString t = Msg(65160, "Firma 01");
    // The escapes are real characters. 65160 has two newline-then-return pairs and no backslash-n
    // text, and 65150 has five return-then-newline pairs whose order is never turned around.
    EXPECT_EQ(t.count(QStringLiteral("\n\r")), 2);
    EXPECT_FALSE(t.contains(QStringLiteral("\\n")));
    EXPECT_EQ(Msg(65150).count(QStringLiteral("\r\n")), 5);
    EXPECT_FALSE(Msg(65150).contains(QStringLiteral("\n\r\n\r")));
}

TEST(MessagesTest, TableCoversTheKnownNumbersOnly)
{
    const int absent[] = {65143, 65164, 65166, 65167, 65175, 65186, 65195, 65196, 65197};
    int present = 0;
    // Counts the ids between the table's first and last ids that have a text.
    for (int id = msg::kFirstId; id <= msg::kLastId; ++id)
        present += msg::exists(id) ? 1 : 0;
    // 176 ids less the nine absent ones gives 167 present.
    EXPECT_EQ(present, 176 - int(std::size(absent)));
    for (int id : absent) {
        EXPECT_FALSE(msg::exists(id)) << id;
        EXPECT_TRUE(Msg(id).isEmpty()) << id;
    }
    // An id with no text, inside or outside the range, gives an empty text. With 65143, even a
    // value that has no place to go returns empty rather than throwing, unlike an extra value for
    // a known id.
    EXPECT_TRUE(Msg(65023).isEmpty());
    EXPECT_TRUE(Msg(65200).isEmpty());
    EXPECT_TRUE(Msg(0).isEmpty());
    EXPECT_TRUE(Msg(65143, 5).isEmpty());
}

TEST(MessagesTest, EveryTextFormatsWithValuesOfItsPlaceholderTypes)
{
    // Each "%" in the table must start a "%s" or "%d"; filling them must leave none.
    static const QRegularExpression placeholder(QStringLiteral("%(.)"));
    for (int id = msg::kFirstId; id <= msg::kLastId; ++id) {
        if (!msg::exists(id))
            continue;
        // msg::text gives the raw text with its placeholders still unfilled.
        const QString text = msg::text(id);
        // build the arguments in the order of the placeholders
        std::vector<fmt::FormatArg> args;
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            // The expression captures the character after each %, so a %% or any other letter
            // fails this check; a % at the very end is not matched here but is caught by the final
            // check.
            const QChar type = it.next().captured(1).at(0);
            ASSERT_TRUE(type == u's' || type == u'd') << "message " << id;
            // A %d gets the number 7 and a %s the text X, in the order they appear.
            if (type == u'd')
                args.emplace_back(7);
            else
                args.emplace_back(QStringLiteral("X"));
        }
        // No text has more than three placeholders. fmt::format takes a braced list, so each count
        // up to three is spelled out in the switch.
        ASSERT_LE(args.size(), 3u) << "message " << id;
        QString filled;
        switch (args.size()) {
        case 0: filled = fmt::format(text, {}); break;
        case 1: filled = fmt::format(text, {args[0]}); break;
        case 2: filled = fmt::format(text, {args[0], args[1]}); break;
        default: filled = fmt::format(text, {args[0], args[1], args[2]}); break;
        }
        // Any % left after filling means a placeholder the engine did not replace.
        EXPECT_FALSE(filled.contains(u'%')) << "message " << id;
    }
}

TEST(MessagesTest, CallerFaultsAreRefused)
{
    // The placeholders themselves are tested with the engine (format_pattern_test); here
    // that Msg passes the caller's faults on instead of showing a half-filled text.
    using fmt::FormatError;
    // Too few values, a text for %d, a number for %s and a value with no place to go each throw
    // FormatError instead of returning a partly filled text.
    EXPECT_THROW(Msg(65156, 3, 2006), FormatError); // the list of centres is missing
    EXPECT_THROW(Msg(65099, QStringLiteral("25")), FormatError); // a text for "%d"
    EXPECT_THROW(Msg(65072, 5), FormatError);                    // a number for "%s"
    EXPECT_THROW(Msg(65053, "Novák"), FormatError); // a value the text has no place for
    EXPECT_THROW(Msg(65081, 12, 13), FormatError);
}
