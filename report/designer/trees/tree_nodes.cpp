#include "report/designer/trees/tree_nodes.h"

#include <QPixmap>
#include <unordered_map>

#include "report/core/util/image_list.h"

namespace report {

QIcon frxImageListIcon(const TfrxImageList& images, int index)
{
    if (index < 0 || index >= images.Count())
        return {};
    // One icon per picture, shared by every node that shows it (a tree of a large report has
    // thousands of nodes and a handful of pictures).
    static std::unordered_map<qint64, QIcon> icons;
    const QImage image = images.Image(index);
    auto found = icons.find(image.cacheKey());
    if (found == icons.end())
        found = icons.emplace(image.cacheKey(), QIcon(QPixmap::fromImage(image))).first;
    return found->second;
}

QTreeWidgetItem* frxAddNode(QTreeWidget* tree, QTreeWidgetItem* parent, const std::string& text,
                            const TfrxImageList& images, int imageIndex)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, QString::fromStdString(text));
    node->setIcon(0, frxImageListIcon(images, imageIndex));
    return node;
}

void* frxNodeData(const QTreeWidgetItem* node)
{
    return node ? reinterpret_cast<void*>(node->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void frxSetNodeData(QTreeWidgetItem* node, const void* data)
{
    node->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
}

std::string frxNodeText(const QTreeWidgetItem* node)
{
    return node ? node->text(0).toStdString() : std::string();
}

namespace {

// Counts the nodes before `node` in the order of the tree, starting from `from`.
bool CountUpTo(const QTreeWidgetItem* from, const QTreeWidgetItem* node, int& count)
{
    if (from == node)
        return true;
    ++count;
    for (int i = 0; i < from->childCount(); ++i)
        if (CountUpTo(from->child(i), node, count))
            return true;
    return false;
}

QTreeWidgetItem* FindAt(QTreeWidgetItem* from, int& remaining)
{
    if (remaining-- == 0)
        return from;
    for (int i = 0; i < from->childCount(); ++i)
        if (QTreeWidgetItem* found = FindAt(from->child(i), remaining))
            return found;
    return nullptr;
}

} // namespace

int frxAbsoluteIndex(const QTreeWidgetItem* node)
{
    if (!node || !node->treeWidget())
        return -1;
    const QTreeWidget* tree = node->treeWidget();
    int count = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (CountUpTo(tree->topLevelItem(i), node, count))
            return count;
    return -1;
}

QTreeWidgetItem* frxNodeAt(const QTreeWidget* tree, int absoluteIndex)
{
    if (absoluteIndex < 0)
        return nullptr;
    int remaining = absoluteIndex;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* found = FindAt(tree->topLevelItem(i), remaining))
            return found;
    return nullptr;
}

} // namespace report
