#pragma once
// What the files of the payroll screen TFormMainVyp share: the texts of its menus (an item
// is found by its text), the text of a field's hint, and the tests of its tables' states.
#include "platform/db/dataset.h"

#include <QString>

namespace tarix::db {
class Table;
}

namespace tarix::payroll::detail {

// Texts of the menus.
inline const QString kNewPayrollText = QStringLiteral("Nová výplata");
inline const QString kEditPayrollText = QStringLiteral("Oprava výplaty");
inline const QString kDeletePayrollText = QStringLiteral("Vymazanie výplaty");
inline const QString kPostChangesText = QStringLiteral("Zápis zmien");
inline const QString kCancelChangesText = QStringLiteral("Ignorovanie zmien");
inline const QString kNewRecordText = QStringLiteral("Nový záznam");
inline const QString kEditRecordText = QStringLiteral("Oprava údajov");
inline const QString kDeleteRecordText = QStringLiteral("Vymazanie záznamu");
inline const QString kPrintPayslipText = QStringLiteral("&Tlač výplatnej pásky");
inline const QString kReturnText = QStringLiteral("&Návrat");

inline bool isEditingPayroll(const db::DataSet &ds) { return ds.isActive() && ds.isEditing(); }

// The contracts table while it is open (null without the contracts module).
db::Table *contractsTable();

} // namespace tarix::payroll::detail
