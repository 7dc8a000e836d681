/*
 * Maps an errno value to a short Russian reason through one switch, without asking the system for
 * its text. Several values can share a reason, so the number cannot be recovered from it. The
 * texts start in lower case and have no full stop, because the caller sets them inside its own
 * sentence.
 */
#include "files/system_error_text.h"

#include <cerrno>

namespace offdesign::files {

// Takes the number as an argument, so that a caller can hold on to it while clean-up calls change
// errno, as an abandoned save does.
std::string systemErrorText(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "нет такого файла или папки";
        case ENOTDIR:
            return "часть пути не является папкой";
        case EISDIR:
            return "это папка, а не файл";
        case EACCES:
        case EPERM:
            return "нет доступа";
        case EROFS:
            return "диск доступен только для чтения";
        case ENOSPC:
            return "нет места на устройстве";
        case EDQUOT:
            return "превышена дисковая квота";
        case EFBIG:
            return "файл слишком велик";
        case ENAMETOOLONG:
            return "слишком длинное имя";
        case ELOOP:
            return "символические ссылки образуют петлю";
        case EIO:
        case EREMOTEIO:
            return "ошибка ввода-вывода";
        // EMFILE is the limit of this process, ENFILE that of the whole system.
        case EMFILE:
        case ENFILE:
            return "открыто слишком много файлов";
        case ENOTEMPTY:
        case EEXIST:
            return "на этом месте уже есть папка";
        case EBUSY:
        case ETXTBSY:
            return "файл занят другой программой";
        // A rename works only within one mounted file system.
        case EXDEV:
            return "файл нельзя перенести на другой диск";
        case ENOMEM:
            return "недостаточно памяти";
        case EINVAL:
            return "недопустимое имя или действие";
        case EAGAIN:
        case EINTR:
            return "операция прервана, повторите её";
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return "устройство недоступно";
        case EMEDIUMTYPE:
            return "носитель не того типа";
        case ESTALE:
        case ENOTCONN:
        case ETIMEDOUT:
            return "сетевой диск недоступен";
        // The system answers this when a file's size does not fit the type meant to hold it.
        case EOVERFLOW:
            return "файл слишком велик для чтения";
        case EMLINK:
            return "в папке слишком много записей";
        case EBADF:
            return "файл закрыт до окончания работы с ним";
        case ENOLCK:
            return "файл не удалось заблокировать";
        case EOPNOTSUPP:
            return "файловая система не поддерживает это действие";
        case EPIPE:
            return "читающая программа закрыла канал";
        case ECANCELED:
            return "операция отменена";
        // Keeps the number, so that an unlisted error can still be looked up: 71 gives "системная
        // ошибка № 71".
        default:
            return "системная ошибка № " + std::to_string(errorNumber);
    }
}

}  // namespace offdesign::files
