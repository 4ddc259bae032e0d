#pragma once

#include "layout/CatalogueKind.h"

#include <QString>

namespace Qelvo {

/** What one of the catalogue editor's creating buttons adds: a row of that kind. */
using CatalogueRowKind = CatalogueKind;

/** How a creating button behaves: which selection it needs and what it inserts. */
struct CatalogueRowRule
{
    QString requiredTipo; ///< tipo the selected node must have; empty: any selection or none
    QString refusal; ///< message when the selection does not fit
    QString inputCaption; ///< caption of the input box that asks the name
    QString tipo; ///< tipo of the new row
};

/** The rule of \a kind, its messages in the interface language. */
CatalogueRowRule catalogueRowRule(CatalogueRowKind kind);

/**
 * The catalogue editor's actions on qelvo_reports, without widgets. They read
 * the selection from the wizard state, talk to the user through the dialog
 * seam and run their statements through the gateway; the window only
 * rebuilds its tree when one reports a change.
 */
namespace CatalogueEditing {

/**
 * Creates a row of \a kind under the selected node: checks the selection,
 * asks the name ("Digite descrição"; an empty name is accepted) and inserts
 * it with the name exactly as typed. The new row becomes the selection in
 * the wizard state. Returns true when a row was inserted, false when the
 * selection did not fit or the user cancelled.
 */
bool novoItem(CatalogueRowKind kind);

/**
 * Deletes the selected row after the user confirms: refused for nothing or
 * the root selected and for a row with sub-items. The row's field rows go
 * with it, in the same transaction, so a refused delete loses nothing.
 * Resets the selection in the wizard state after a delete (the row is gone).
 * Returns true when the row was deleted.
 */
bool excluirItem();

/** Number of catalogue rows whose parent is \a id. */
qint32 countChildren(qint32 id);

/** Whether a creating button of \a kind can act with a node of \a selectedTipo selected (empty: none). */
bool canCreate(CatalogueRowKind kind, const QString& selectedTipo);

/** True when the selected node is a data source; otherwise tells the user. */
bool dataSourceSelected();

/** True when the selected node is a report or a data source; otherwise tells the user. */
bool reportSelected();

} // namespace CatalogueEditing

} // namespace Qelvo
