#include "CVrkCliApp.h"

#include <QMessageAuthenticationCode>
#include <QUuid>

#include <crypt.h>

namespace {

constexpr unsigned long bcryptCost = 12;
constexpr int bcryptMaxBytes = 72;

QByteArray bcrypt(const QByteArray& secret)
{
    // Whatever the algorithm would ignore must be refused, or different secrets would share a stored form.
    if (secret.size() > bcryptMaxBytes || secret.contains('\0'))
        return {};
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$2b$", bcryptCost, nullptr, 0, salt, sizeof salt))
        return {};
    const auto work = std::make_unique<crypt_data>();
    return crypt_rn(secret.constData(), salt, work.get(), sizeof *work);
}

} // namespace

QByteArray CVrkCliApp::UserPinHash(const QString& pin, const QString* userKey) const
{
    // The digest fits bcrypt's input however long the key and the PIN are.
    const QByteArray account = userKey ? userKey->toUtf8() : QByteArray();
    return bcrypt(QMessageAuthenticationCode::hash(pin.toUtf8(), account, QCryptographicHash::Sha256).toBase64());
}

QByteArray GenGuid32()
{
    return QUuid::createUuid().toByteArray(QUuid::Id128).toUpper();
}

bool RSAKeyGenerate(const QByteArray& password, char* hash, int size)
{
    const QByteArray derived = bcrypt(password);
    const bool usable = !derived.isEmpty() && derived.size() < size;
    qstrncpy(hash, usable ? derived.constData() : "", size);
    return usable;
}
