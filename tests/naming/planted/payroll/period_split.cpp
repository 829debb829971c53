// Types and static functions of a source file are checked as those of a header are.
namespace tarix::payroll {

namespace {

struct Kluc {
    int employee;
};

// A field name of the original inside a name of the project's own.
struct Riadok {
    int m_zostavy;
    double V_fmes;
    int m_rowCount;
};

constexpr int kStlpce = 3;
constexpr int kMaxColumns = 3;
int g_openCount = 0;

enum class Alignment { Left, kRight, vpravo };

} // namespace

// One-word names of the original's fields used for things of the project's own: a
// routine, a field of a plain struct, a member with `m_`. As the position of a query's
// column (a struct of `Columns`) the field's name names that field, and the original's
// routine keeps its name.
struct Opening {
    int rok;
    int m_meno;
    double hodnota(int id) const;
};

struct RateColumns {
    int hodnota, sid;
};

int Parametre() { return 0; }

static void zatvor() {}

int cisloPopis() { return 0; }
int stranaDoplnok() { return 0; }

int monthValueTDMV() { return 0; }

} // namespace tarix::payroll
