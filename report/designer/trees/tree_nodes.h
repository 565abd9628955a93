#pragma once
// What the designer's trees share: nodes with an image of an image list and a reference to what
// they show, and nodes counted in the order the tree lists them all (parents before children,
// collapsed ones too).
#include <QIcon>
#include <QTreeWidget>
#include <string>

namespace report {

class TfrxImageList;

// The image of the list at the index; no image for an index the list does not have.
QIcon frxImageListIcon(const TfrxImageList& images, int index);

// A node under the parent (a top node when parent is none, a node of no tree when the tree is
// none too) with the text and the image as image, selected image and state image.
QTreeWidgetItem* frxAddNode(QTreeWidget* tree, QTreeWidgetItem* parent, const std::string& text,
                            const TfrxImageList& images, int imageIndex);

// What the node refers to (none when nothing).
void* frxNodeData(const QTreeWidgetItem* node);
void frxSetNodeData(QTreeWidgetItem* node, const void* data);
// The node's text as UTF-8.
std::string frxNodeText(const QTreeWidgetItem* node);

// The node's place among all nodes of the tree; -1 for none.
int frxAbsoluteIndex(const QTreeWidgetItem* node);
// The node at that place; none when the tree has fewer nodes.
QTreeWidgetItem* frxNodeAt(const QTreeWidget* tree, int absoluteIndex);

} // namespace report
