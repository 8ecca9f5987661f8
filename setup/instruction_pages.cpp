/*
 * Holds the Polish help texts as constant data in three levels: lines form a page, pages form a
 * sequence, and the three sequences at the end are what other code sees. Pages and sequences are
 * spans, which own nothing and only point into the arrays below. Those arrays have static storage,
 * so the spans stay valid for the whole run. The order of pages in a sequence is the order in
 * which the reader turns them.
 */
#include "instruction_pages.h"

namespace {

// Each string is one screen line, because the page is written with one WriteLn per element. Text
// is therefore wrapped by hand: a sentence that runs on continues in the next string.
constexpr std::string_view kRules1[] = {
    "Jest to 90-prcentowa mutacja teleturnieju Vyx.",
    "Gra polega na odgadywaniu hasel losowanych przez komputer.",
    "Mozna grac z komputerem, lub w dwie osoby.",
    "Gra toczy sie przez 20 rund. Zwycieza ta osoba, ktora uzbiera",
    "wiecej pieniedzy podczas turnieju. Pieniadze zdobywa sie",
    "odgadujac poszczegolne hasla, lub przez zakreslenie tablicy",
    "liczbowej pionowo, poziomo, lub na skos. liczby losuje sie",
    "po odgadnieciu hasla. Po wylosowaniu liczb gra toczy sie",
    "dalej. Zaczyna ten ,kto odgadl poprzednie haslo.",
    "Jesli tablica liczb zostanie zakreslona, gracz dostaje",
    "premie pieniezna.",
};
// A page may be short: these two lines become a span of length 2, and nothing pads them to match
// the first page.
constexpr std::string_view kRules2[] = {
    "Po zakonczeniu gry, komputer sprawdza twoj stan pieniedzy, ",
    "i mozesz zostac wpisany na liste wynikow.",
};
// Each array converts to a span that takes its length from the array type, so adding a line to a
// page needs no count changed. A new page shows up only once it is listed here.
constexpr InstructionPage kRules[] = {kRules1, kRules2};

// The empty strings are deliberate blank lines: WriteLn still ends the line for them, so removing
// one moves the rest of the page up.
constexpr std::string_view kAbout1[] = {
    " *** Vyx ***",
    "",
    "Autor: Ilmar Bodrun",
    "",
    "Rok 1996, program napisany w jezyku C++20",
    "Gra oparta jest na zasadach teleturnieju Vyx",
    "Program zawiera w sumie 1189 wyrazow, z czego 890 to wyrazy",
    "w pierwszym poziomie trudnosci, a dodatkowe 399,",
    "to wyrazy w drugim poziomie trudnosci.",
    "Potrzebne pliki:",
    "Vyx.EXE  -Jest to plik dzieki ktoremu mozna gre uruchomic.",
};
// Continuation lines start with eleven spaces, which puts them under the description that follows
// the file name and its dash.
constexpr std::string_view kAbout2[] = {
    "CGAVGA.BGI-Jest to plik zawierajacy parametry do grafiki.",
    "           Brak tego pliku oznacza niemozliwosc uruchomienia",
    "           gry.",
    "SETUP.GRA -Jest to plik w ktorym zapisywane sa ustawienia",
    "           dokonane w SETUPIE gry czyli w Ustawieniach.",
    "           Plik ten zawiera wszystkie funkcje SETUPU.",
};
// The entries here mix two alignments, since the longer file names push their dash to the right;
// the spacing is part of each string and nothing adjusts it when shown.
constexpr std::string_view kAbout3[] = {
    "ZORDAN.EXE -Plik ten jest plikiem awaryjnym.",
    "           Jesli plik SETUP.GRA zostanie uszkodzony, lub wogole",
    "           go stracisz, uruchomienie pliku ZORDANEK.EXE spowoduje",
    "           utworzenie go na nowo. Niestety jesli uruchomisz ten",
    "           plik (majac poprawny plik SETUP.GRA) twoje ustawienia",
    "           zostana zmienione zgodnie z norma programu.",
    "FILE_ID.DIZ - Plik informacyjny.",
    "SETUP.EXE   - Ustawienia.",
    "TRIP.CHR    - Plik ten odpowiada za pewien rodzaj czcionki.",
    "SANS.CHR    - Patrz wyzej.",
    "EGAVGA.BGI  - Sterowniki graficzne.",
};
// The leading spaces before each dash indent the list of causes; the text is written as it stands,
// with no layout added.
constexpr std::string_view kAbout4[] = {
    "Wszystkie pliki musza znajdowac sie w jednym katalogu,",
    "w przeciwnym razie program nie bedzie dzialal poprawnie.",
    "",
    "Jesli gra nie bedzie sie uruchamiala, moga byc tego rozne",
    "przyczyny takie jak:",
    "   - brak ktoregos z koniecznych plikow,",
    "   - ktorys plik jest uszkodzony,",
    "   - nie masz karty graficznej (conajmniej CGA),",
    "   - zbyt malo pamieci podstawowej",
};
// Four pages, so the valid indices are 0 to 3 and the reader can turn down three times from the
// first.
constexpr InstructionPage kAbout[] = {kAbout1, kAbout2, kAbout3, kAbout4};

// At 13 lines this is the longest page in these texts. The quotes around key names are escaped
// because these are ordinary string literals.
constexpr std::string_view kHowToPlay1[] = {
    "Gra obslugiwana jest za pomoca klawiatury lub myszki.",
    "Na ekranie podczas gry (do podawania liter hasla) mozna uzywac",
    "klawiatury wystukujac poszczegolne litery. Aby cofnac litere",
    "nalezy nacisnac klawisz \"BACKSPACE\", a jezeli uznasz, ze haslo",
    "jest juz prawidlowo podane nacisnij \"ENTER\".",
    "Jesli zdecydujesz sie na uzywanie myszki, litery umieszczone sa",
    "nad tablica informacji. Wystarczy najechac na odpowiednia funkcje",
    "lub litere i nacisnac lewy przycisk myszy.",
    "W tym przypadku cofniecie litery nastepuje po uzyciu funkcji",
    "COFNIJ ,a potwierdzenie hasla za pomoca funkcji GOTOWE.",
    "Aby powrocic do menu, najedz na funkcje WYJDZ, lub nacisnij ESC.",
    "Do rozpoczecia losowania liczby sluzy funkcja LOSUJ, lub ",
    "klawisz SPACE.",
};
// The trailing spaces in some lines do not show as text but are still written, so they count
// towards the line's width.
constexpr std::string_view kHowToPlay2[] = {
    "Tablica z literami znajduje sie po lewej stronie ekranu.",
    "Natomiast tablice z liczbami (1 i 2 gracz) znajduja sie po ",
    "prawej stronie. Na srodku ekranu jest mala tablica",
    "z piecioma miejscami na litery. To na tej tablicy wystukujesz",
    "haslo, po czym potwierdzajac je, zostaje ono przeniesione na",
    "tablice z literami do hasla.",
    "Na dole znajduje sie tablica wynikow, w ktorej mozesz dowiedziec",
    "sie :",
    " - o tym kto gra,",
    " - ile ktory gracz ma pieniedzy, lub premii,",
    " - ktore haslo jest odgadywane.",
};
// Describes the marks on the word board: a red square for a letter in place, a brown circle for
// one elsewhere in the word.
constexpr std::string_view kHowToPlay3[] = {
    "Na tablicy maga pojawic sie 3 rodzaje liter:",
    "  - litery biale na normalnym tle, oznaczaja ze dana litera wogole",
    "    nie wystepuje w hasle.",
    "  - litery w czerwonym kwadracie oznaczaja, ze dana litera jest",
    "    dokladnie na swoim miejscu w hasle.",
    "  - litery w brazowym kole oznaczaja, ze dana litera nie jest",
    "    na swoim miejscu, ale wystepuje w hasle, i nie jest odkryta.",
    "Powinienes starac sie czytac wszystko co ukazuje sie na tablicy",
    "informacji.",
};
constexpr InstructionPage kHowToPlay[] = {kHowToPlay1, kHowToPlay2, kHowToPlay3};

}  // namespace

// A constexpr variable at namespace scope would have internal linkage by itself; the extern
// declarations in the included header give these three external linkage, so other source files can
// link to them. Their initialisers are constant expressions, so they are ready before any code
// runs.
constexpr PageSequence kRulesPages = kRules;
constexpr PageSequence kAboutPages = kAbout;
constexpr PageSequence kHowToPlayPages = kHowToPlay;
