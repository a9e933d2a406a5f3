/*
 * Presents a shared, read-only XmlTree as a one-column Qt item model whose single top-level row is
 * the document node. Each index carries its node number in internalId, so nodeOf and indexOf
 * convert between the two, and index and parent walk the tree through the XmlTree's child, parent
 * and row. Setting a tree resets the whole model. A drag carries the first dragged node's Xpath as
 * plain text.
 */
#include "designer/xml_tree_model.h"

#include "designer/xpath_of_node.h"
#include "platform/ui/plain_tool_tip.h"

#include <QMimeData>

namespace {

// A long text is shown and tipped only this far: a whole text of megabytes would stall
// every repaint.
constexpr qsizetype shownCaptionChars = 1000;

} // namespace

void XmlTreeModel::setTree(std::shared_ptr<const XmlTree> tree)
{
    beginResetModel();
    shown = std::move(tree);
    endResetModel();
}

int XmlTreeModel::nodeOf(const QModelIndex &index) const
{
    // -1 when there is no tree or the index is invalid; callers test for a negative node before
    // touching `shown`.
    return shown && index.isValid() ? int(index.internalId()) : -1;
}

QModelIndex XmlTreeModel::indexOf(int node) const
{
    if (!shown || node < 0 || node >= shown->nodeCount())
        return {};
    // The document node is the only top-level row, so its row is always 0; every other node takes
    // its row under its parent.
    return createIndex(node == XmlTree::documentNode ? 0 : shown->row(node), 0, quintptr(node));
}

QString XmlTreeModel::xpathOf(const QModelIndex &index) const
{
    const int node = nodeOf(index);
    return node < 0 ? QString() : xpathOfNode(*shown, node);
}

QModelIndex XmlTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // rowCount gives one top-level row, so any valid top-level index is the document node.
    if (!parent.isValid())
        return indexOf(XmlTree::documentNode);
    return createIndex(row, column, quintptr(shown->child(nodeOf(parent), row)));
}

QModelIndex XmlTreeModel::parent(const QModelIndex &child) const
{
    const int node = nodeOf(child);
    return node < 0 ? QModelIndex() : indexOf(shown->parent(node));
}

int XmlTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!shown)
        return 0;
    // One top-level row while a tree is set, none without one.
    return parent.isValid() ? shown->childCount(nodeOf(parent)) : 1;
}

int XmlTreeModel::columnCount(const QModelIndex &) const { return 1; }

QVariant XmlTreeModel::data(const QModelIndex &index, int role) const
{
    const int node = nodeOf(index);
    // Only display and tooltip roles are served; the caption is cut to shownCaptionChars, 1000
    // characters.
    if (node < 0 || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const QString caption = shown->shortCaption(node, shownCaptionChars);
    return role == Qt::ToolTipRole ? plainToolTip(caption) : caption;
}

Qt::ItemFlags XmlTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList XmlTreeModel::mimeTypes() const { return {QStringLiteral("text/plain")}; }

QMimeData *XmlTreeModel::mimeData(const QModelIndexList &indexes) const
{
    // Only the first index is used, so a multi-node drag carries one Xpath; an invalid first index
    // starts no drag.
    if (indexes.isEmpty() || nodeOf(indexes.first()) < 0)
        return nullptr;
    auto *data = new QMimeData;
    data->setText(xpathOf(indexes.first()));
    return data;
}

Qt::DropActions XmlTreeModel::supportedDragActions() const { return Qt::MoveAction; }

void copyTree(const XmlTreeModel &source, XmlTreeModel &destination)
{
    // The destination is reset to show the source's tree.
    destination.setTree(source.tree());
}
