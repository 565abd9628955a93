#pragma once
// The component editors of the report objects: what double-clicking an object does and the
// tickable items its context menu gets. Menu items carry a tag; a ticked item shows a property
// that is true (or an enumeration at the item's value), and Execute sets the property to the
// item's new state. Objects restricted with rfDontModify are never changed.
#include <functional>
#include <string>

#include "report/core/model/registries.h"

namespace report {

class TfrxViewEditor : public TfrxComponentEditor {
public:
    using TfrxComponentEditor::TfrxComponentEditor;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxCustomMemoEditor : public TfrxViewEditor {
public:
    using TfrxViewEditor::TfrxViewEditor;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxMemoEditor : public TfrxCustomMemoEditor {
public:
    using TfrxCustomMemoEditor::TfrxCustomMemoEditor;
    bool Edit() override;
    bool HasEditor() const override { return true; }
};

class TfrxSysMemoEditor : public TfrxCustomMemoEditor {
public:
    using TfrxCustomMemoEditor::TfrxCustomMemoEditor;
    bool Edit() override;
    bool HasEditor() const override { return true; }
};

class TfrxLineEditor : public TfrxViewEditor {
public:
    using TfrxViewEditor::TfrxViewEditor;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxPictureEditor : public TfrxViewEditor {
public:
    using TfrxViewEditor::TfrxViewEditor;
    bool Edit() override;
    bool HasEditor() const override { return true; }
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxBandEditor : public TfrxComponentEditor {
public:
    using TfrxComponentEditor::TfrxComponentEditor;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxDataBandEditor : public TfrxBandEditor {
public:
    using TfrxBandEditor::TfrxBandEditor;
    bool Edit() override;
    bool HasEditor() const override { return true; }
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxHeaderEditor : public TfrxBandEditor {
public:
    using TfrxBandEditor::TfrxBandEditor;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxPageHeaderEditor : public TfrxBandEditor {
public:
    using TfrxBandEditor::TfrxBandEditor;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxPageFooterEditor : public TfrxComponentEditor {
public:
    using TfrxComponentEditor::TfrxComponentEditor;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxGroupHeaderEditor : public TfrxBandEditor {
public:
    using TfrxBandEditor::TfrxBandEditor;
    bool Edit() override;
    bool HasEditor() const override { return true; }
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxColumnHeaderEditor : public TfrxBandEditor {
public:
    using TfrxBandEditor::TfrxBandEditor;
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxColumnFooterEditor : public TfrxBandEditor {
public:
    using TfrxBandEditor::TfrxBandEditor;
    void GetMenuItems() override {}
    bool Execute(int, bool) override { return false; }
};

class TfrxOverlayEditor : public TfrxColumnFooterEditor {
public:
    using TfrxColumnFooterEditor::TfrxColumnFooterEditor;
};

class TfrxPageEditor : public TfrxComponentEditor {
public:
    using TfrxComponentEditor::TfrxComponentEditor;
    bool Edit() override;
    bool HasEditor() const override { return true; }
};

class TfrxSubreportEditor : public TfrxComponentEditor {
public:
    using TfrxComponentEditor::TfrxComponentEditor;
    bool Edit() override;
    bool HasEditor() const override { return true; }
    void GetMenuItems() override;
    bool Execute(int tag, bool checked) override;
};

class TfrxDialogControlEditor : public TfrxComponentEditor {
public:
    using TfrxComponentEditor::TfrxComponentEditor;
    bool Edit() override;
    bool HasEditor() const override { return true; }
};

// Goes to the handler of the object's event in the script (the code page, the cursor in its
// body); when the event names none, the handler Name + event is written through setHandler and
// made in the script unless it is there. True when a handler was named. With raiseOnFailure, a
// handler that can be neither found nor made clears the event again and raises "dsCantFindProc".
bool frxEditEventHandler(TfrxCustomDesigner* designer, QObject* object, const std::string& eventName,
                         const std::function<void(const std::string&)>& setHandler, bool checkRestrictions,
                         bool raiseOnFailure);

// Registers the component editors, in their start-up order.
void frxRegisterComponentEditors();

} // namespace report
