/*
 * Links data sets and lists both ways without ownership: a list holds data set pointers, and each
 * data set holds the lists it is in. Add() and Remove() update both sides together. A dying data
 * set removes itself from every list, and a dying list removes itself from every data set it
 * holds, so neither keeps a pointer to the other after it is gone.
 */
#include "report/TfrxDBDataset.h"

#include "core/Errors.h"

#include <algorithm>

namespace Qelvo {

TfrxDBDataset::TfrxDBDataset(QString name, QString userName, TfrxDataSource* dataSet)
    : Name(std::move(name))
    , UserName(std::move(userName))
    , DataSet(dataSet)
{
}

TfrxDBDataset::~TfrxDBDataset()
{
    // forget() only edits the list's items, not this m_lists, so the loop stays valid.
    for (TfrxDataSetList* list : m_lists)
        list->forget(this);
}

TfrxDataSetList::~TfrxDataSetList()
{
    Clear();
}

void TfrxDataSetList::Add(TfrxDBDataset* dataSet)
{
    // A null or already present data set is ignored, so re-adding the same object is no error;
    // only a different one with the same UserName throws.
    if (!dataSet || contains(dataSet))
        return;
    if (find(dataSet->UserName))
        throw Error(tr("Já existe um conjunto de dados chamado \"%1\" no relatório.").arg(dataSet->UserName));
    m_items.push_back(dataSet);
    dataSet->m_lists.push_back(this);
}

void TfrxDataSetList::Remove(TfrxDBDataset* dataSet)
{
    if (!contains(dataSet))
        return;
    forget(dataSet);
    std::erase(dataSet->m_lists, this);
}

void TfrxDataSetList::Clear()
{
    // Only the back links go; the data sets themselves are not destroyed.
    for (TfrxDBDataset* dataSet : m_items)
        std::erase(dataSet->m_lists, this);
    m_items.clear();
}

TfrxDBDataset* TfrxDataSetList::find(const QString& userName) const
{
    for (TfrxDBDataset* dataSet : m_items)
        if (dataSet->UserName.compare(userName, Qt::CaseInsensitive) == 0)
            return dataSet;
    return nullptr;
}

bool TfrxDataSetList::contains(const TfrxDBDataset* dataSet) const
{
    return std::find(m_items.begin(), m_items.end(), dataSet) != m_items.end();
}

void TfrxDataSetList::forget(TfrxDBDataset* dataSet)
{
    std::erase(m_items, dataSet);
}

} // namespace Qelvo
