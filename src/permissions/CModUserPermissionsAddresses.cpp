// The dialog of a user's allowed addresses. What it reports becomes a pending change of the sheet.

#include "CModUserPermissions.h"

#include "RecordFields.h"
#include "UsersIPRange.h"

void CModUserPermissions::SetIPRange()
{
    if (!m_UsersIPRange) {
        m_UsersIPRange = new UsersIPRange(this, -1);
        m_UsersIPRange->closeOnEscape = true;
        connect(m_UsersIPRange, &UsersIPRange::SignSetIP, this, &CModUserPermissions::onSignSetIP);
        connect(m_UsersIPRange, &UsersIPRange::SignSetIP_TU, this, &CModUserPermissions::onSignSetIP_TU);
        connect(m_UsersIPRange, &UsersIPRange::signMessage, this, &CModUserPermissions::onSignMessage);
    }
    MessageGet(); // the lists to start from are the server's
    CModelTable shown;
    m_Passport.GetShownRecord(shown);
    if (const MDRData* user = findByKey(shown.array, m_CurrentKey)) {
        m_AddressKey = m_CurrentKey;
        m_OpenedAddresses = {textOf(user, "userAddr"), textOf(user, "userTUAddr")};
        m_UsersIPRange->Init(user);
        m_UsersIPRange->moveToCenter();
        m_UsersIPRange->show();
    }
}

void CModUserPermissions::onSignSetIP(const QString& text)
{
    if (!sameAddresses(text, m_OpenedAddresses.first) && returnToAddressOwner())
        m_Passport.SetIP(text);
}

void CModUserPermissions::onSignSetIP_TU(const QString& text)
{
    if (!sameAddresses(text, m_OpenedAddresses.second) && returnToAddressOwner())
        m_Passport.SetIP_TU(text);
}

// The dialog gives back a list that the user left as it was, too. Taking that for an edit would send back the value
// that the dialog was opened with, over one that another workstation has stored since.
bool CModUserPermissions::sameAddresses(const QString& given, const QString& opened)
{
    return given.split(',', Qt::SkipEmptyParts) == opened.split(',', Qt::SkipEmptyParts);
}

// The dialog is not modal, so the sheet may show another record by now, a group with the user's key among them. A
// failure is told once for both lists.
bool CModUserPermissions::returnToAddressOwner()
{
    if (m_AddressKey.isEmpty())
        return false;
    const auto showsOwner = [this] { return m_ModeGroup == ModeUsers && m_Passport.key() == m_AddressKey; };
    if (!showsOwner() && findByKey(m_Users.array, m_AddressKey) && onActSave_Triggered() == SaveResult::Saved) {
        m_TabGr_Users.setCurrentKey(m_AddressKey);
        SetModeGroupView(ModeUsers);
    }
    if (showsOwner())
        return true;
    m_AddressKey.clear();
    const QString reason = PopMessageBoxCreate()->isVisible() ? PopMessageBoxCreate()->text() : QString();
    onSignMessage(tr("Адреса не изменены: не удалось вернуться к их пользователю. %1").arg(reason).trimmed());
    return false;
}
