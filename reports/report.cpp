#include "reports/report.h"

#include "core/helpers/dialogs.h"
#include "core/helpers/file_choice.h"
#include "core/helpers/messages.h"
#include "platform/db/db_error.h"
#include "platform/errors.h"
#include "platform/report/preview_host.h"
#include "platform/ui/user_interface.h"
#include "reports/dispatcher.h"

#include <exception>

namespace tarix::reports {

TReport::TReport() = default;
TReport::~TReport() = default;

void TReport::Zobraz_zostavu()
{
    Otvor_data();
    showReportPreview();
    Zatvor_data();
}

bool TReport::hasData() const
{
    return mainDataSource && !mainDataSource->isEmpty();
}

void TReport::showReportPreview()
{
    switch (m_previewMode) {
    case PreviewMode::Always:
        preview();
        break;
    case PreviewMode::OnlyWithData:
        if (hasData())
            preview();
        break;
    case PreviewMode::ErrorWhenEmpty:
        if (hasData())
            preview();
        else
            MyConsts::Sprava_chyba(Msg(65179));
        break;
    }
}

void TReport::setPrintOptions()
{
    if (m_request.Bez_ramcekov)
        MyQuick::Vypni_ramceky(*this);
    if (m_request.Len_udaje)
        MyQuick::Vypni_nadpisy(*this);
    if (m_frameWidths)
        MyQuick::Nastav_hrubku_ramcekov(*this, *m_frameWidths);
}

QString reportErrorText(const QString &sprava)
{
    return Msg(65180) + sprava;
}

bool runGuarded(const std::function<void()> &beh)
{
    QString chyba;
    try {
        beh();
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (const db::SqlError &e) {
        // A query the database refused: its reason in words, the statement to standard error.
        chyba = db::failureText(e, QStringLiteral("report"));
    } catch (const EMyError &e) {
        chyba = e.text();
    } catch (const std::exception &e) {
        chyba = QString::fromUtf8(e.what());
    } catch (...) {
        chyba = QStringLiteral("Neznáma chyba.");
    }
    MyConsts::Sprava_chyba(reportErrorText(chyba));
    return false;
}

void Spusti_zostavu(const TMyReportParam &p, const ReportCreation &vytvor)
{
    // A report a window runs itself (the payment order's) proposes the firm's output folder
    // and its name for saving as well as one the dispatcher runs.
    const rpt::SaveProposalScope proposal(MyConsts::outputFolderOrDefault(), proposedSaveName(p));
    runGuarded([&] {
        // Declared first, ended last: the cursor comes back once the form is freed.
        std::optional<ui::BusyCursorScope> busy(std::in_place);
        std::unique_ptr<TReport> form = vytvor();
        if (!form)
            throw EMyError(QStringLiteral("Tlačovú zostavu sa nepodarilo vytvoriť."));
        form->Nastav_parametre(p);
        form->setPrintOptions();
        if (!form->m_keepsBusyCursor)
            busy.reset();
        form->Zobraz_zostavu();
    });
}

} // namespace tarix::reports
