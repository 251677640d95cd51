/*
 * Edits two address lists of a user, those of the fields "userAddr" and "userTUAddr". Init splits
 * each field into the model of its Pane, and the buttons of that pane then add and remove entries.
 * An entry is checked when it is added, so accepting only joins the lists again and emits them.
 * Both panes run through the same code and find their widgets by a name ending.
 */
#include "UsersIPRange.h"

#include "RecordFields.h"
#include "StringListModel.h"
#include "ui_UsersIPRange.h"

#include <QKeyEvent>

namespace {
// These are page indexes of stackedWidget_IP and must follow the order of its pages.
enum EntryPage : int { ListPage, RangePage };
// The entries of a list are stored in one field, joined with this.
constexpr QChar listSeparator = ',';
} // namespace

/// The widgets and the entries of one list. The two panes' widgets differ only in the ending of their names.
struct UsersIPRange::Pane
{
    template <class Widget>
    Widget* widget(const QString& name) const
    {
        // The second pane's ending turns "lE_IP" into "lE_IP_TU". A widget renamed in the form
        // without its counterpart is no longer found, and the pointer is null.
        return frame->findChild<Widget*>(name + suffix);
    }

    void load(const QString& addresses)
    {
        // Empty parts are skipped because splitting an empty field would otherwise give one empty
        // entry.
        model.initData(addresses.split(listSeparator, Qt::SkipEmptyParts));
        for (IPLineEdit* field : {address, subnet}) {
            field->clear();
            field->setCursorPosition(0);
        }
    }

    void OnRBut_IPRangeClicked() const
    {
        pages->setCurrentIndex(RangePage);
        // An address already typed is carried over as the start of the range, but a subnet already
        // entered is kept.
        if (subnet->isUntouched() && !address->isUntouched())
            subnet->setText(address->text());
    }

    void OnCheckBox_DomenClicked(bool checked) const
    {
        widget<QFrame>("frame_Domen")->setVisible(checked);
        widget<QFrame>("frame_IP_Mask")->setVisible(!checked);
    }

    /// Null while a network name is being entered.
    const IPLineEdit* addressField() const
    {
        // The page is asked first: on the range page the subnet counts, even if the name box is
        // still ticked on the other page.
        if (pages->currentIndex() == RangePage)
            return subnet;
        return byName->isChecked() ? nullptr : address;
    }

    QString typedEntry() const
    {
        if (addressField() == subnet)
            return subnet->text() + '/' + QString::number(widget<QSpinBox>("spinBox_Range")->value());
        return addressField() ? address->text() : widget<QLineEdit>("lE_DomenName")->text();
    }

    // An emptied list counts as a result, so that the empty value reaches the receiver. A list
    // that was empty and untouched does not.
    bool hasResult() const { return model.isChanged() || !model.entries().isEmpty(); }

    // `frame` and `suffix` must stay the first members: the initializers below run in order of
    // declaration and call widget(), which reads both.
    QFrame* frame;
    QString suffix;
    QStackedWidget* pages = widget<QStackedWidget>("stackedWidget_IP");
    IPLineEdit* address = widget<IPLineEdit>("lE_IP");
    IPLineEdit* subnet = widget<IPLineEdit>("lE_SubNet");
    QCheckBox* byName = widget<QCheckBox>("checkBox_Domen");
    QListView* list = widget<QListView>("lW_SelectedIP");
    StringListModel model{};
};

UsersIPRange::UsersIPRange(QWidget* parent, int popupId)
    : CPopTemplate(parent, popupId),
      ui(std::make_unique<Ui_UsersIPRange>())
{
    // The panes look up their widgets while being constructed, so the form must be built before
    // them.
    ui->setupUi(this);
    m_LogIn.reset(new Pane{ui->frame_IP, {}});
    m_RemoteControl.reset(new Pane{ui->frame_IP_TU, "_TU"});
    setUp(*m_LogIn);
    setUp(*m_RemoteControl);
    connect(ui->buttonBox_OK_Cancel, &QDialogButtonBox::accepted, this, &UsersIPRange::On_Accept);
    connect(ui->buttonBox_OK_Cancel, &QDialogButtonBox::rejected, this, &UsersIPRange::close);
}

// Defined here, where Pane and Ui_UsersIPRange are complete types, as deleting them requires.
UsersIPRange::~UsersIPRange() = default;

void UsersIPRange::Init(const MDRData* userRec)
{
    // Without a record the dialog keeps what it shows.
    if (!userRec)
        return;
    ui->lE_User->setText(textOf(userRec, "lastName") + ' ' + textOf(userRec, "firstName") + ' ' +
                         textOf(userRec, "midlName"));
    m_LogIn->load(textOf(userRec, "userAddr"));
    m_RemoteControl->load(textOf(userRec, "userTUAddr"));
    ui->lE_IP->setFocus();
}

void UsersIPRange::keyPressEvent(QKeyEvent* event)
{
    const bool entered = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    for (Pane* pane : {m_LogIn.get(), m_RemoteControl.get()}) {
        // Enter adds from the two address fields, not from the name field. The event goes on to
        // the base class in either case.
        if (entered && (focusWidget() == pane->address || focusWidget() == pane->subnet))
            OnPBut_AddClicked(*pane);
    }
    CPopTemplate::keyPressEvent(event);
}

// The connected actions keep a reference to the pane, and the view points to its model. The pane
// must therefore stay at its address, which holding it on the heap ensures.
void UsersIPRange::setUp(Pane& pane)
{
    const auto onClick = [&](const char* button, auto action) {
        connect(pane.widget<QAbstractButton>(button), &QAbstractButton::clicked, this, action);
    };
    pane.list->setModel(&pane.model);
    pane.OnCheckBox_DomenClicked(false);
    onClick("rBut_IPList", [&pane] { pane.pages->setCurrentIndex(ListPage); });
    onClick("rBut_IPRange", [&pane] { pane.OnRBut_IPRangeClicked(); });
    onClick("checkBox_Domen", [&pane](bool checked) { pane.OnCheckBox_DomenClicked(checked); });
    onClick("pushBut_Add", [this, &pane] { OnPBut_AddClicked(pane); });
    // With nothing selected the row is -1, which remove ignores.
    onClick("pushBut_Del", [&pane] { pane.model.remove(pane.list->currentIndex().row()); });
    onClick("pushBut_DelAll", [&pane] { pane.model.removeAll(); });
}

// Checks run from the form of the entry to its uniqueness, and the first that fails gives the one
// message. A separator is refused because the entry would come back as two at the next load.
// Duplicates are compared as exact text.
void UsersIPRange::OnPBut_AddClicked(Pane& pane)
{
    const QString entry = pane.typedEntry();
    // An untouched address field reads "..." and gets past this test. The octet check below
    // catches it.
    if (entry.trimmed().isEmpty())
        return;
    // For a network name addressField() is null and there are no octets to check.
    if (pane.addressField() && !pane.addressField()->hasAllOctets())
        emit signMessage("Есть незаполненные октеты (.  .)");
    else if (entry.contains(listSeparator))
        emit signMessage(
            QString("Значение не может содержать \"%1\": этим знаком разделяются значения списка").arg(listSeparator));
    else if (!isServerText(entry))
        emit signMessage(unstorableTextMessage());
    else if (pane.model.entries().contains(entry))
        emit signMessage("Такое значение уже есть");
    else
        pane.model.append(entry);
}

// Closed first, so that a message from the receiver does not end up behind the dialog.
void UsersIPRange::On_Accept()
{
    close();
    if (m_LogIn->hasResult())
        emit SignSetIP(m_LogIn->model.entries().join(listSeparator));
    if (m_RemoteControl->hasResult())
        emit SignSetIP_TU(m_RemoteControl->model.entries().join(listSeparator));
}
