/*
 * Holds three parallel tables read by the same EZBtnPDT value: a Ukrainian caption, a Russian
 * caption and an image number. A new kind needs an entry at the same position in all three,
 * because a short caption table compiles and leaves null pointers at its end. Entry 0 has empty
 * captions and eil16x16_End.
 */
#include "controls/ZButton.h"

// Some Ukrainian captions use the Latin "i" and "I" in place of the Cyrillic letters; kept as the
// users know them.
const char* const ZBtnTextUkr[EZBtnPDT_End] = {
    "",          "ОК",          "Зберегти",  "Вiдмiна",      "Не зберігати", "Закрити",    "Так",
    "Нi",        "Застосувати", "Далi",      "Пропуск",      "Повтор",       "Iгнорувати", "Перегляд",
    "Збiльшити", "Зменьшити",   "Скинути",   "Вгору",        "Униз",         "Влiво",      "Вправо",
    "Зберегти",  "Відновити",   "Скасувати", "Налаштування", "Назад"};

const char* const ZBtnTextRus[EZBtnPDT_End] = {
    "",          "ОК",        "Сохранить", "Отмена",    "Не сохранять", "Закрыть",      "Да",
    "Нет",       "Применить", "Дальше",    "Пропуск",   "Повтор",       "Игнорировать", "Просмотр",
    "Увеличить", "Уменьшить", "Сброс",     "Вверх",     "Вниз",         "Влево",        "Вправо",
    "Сохранить", "Обновить",  "Отмена",    "Настройка", "Назад"};

// Images repeat where captions differ, and equal captions may differ in image: entries 2 and 21
// both read "Сохранить" but use eil16x16_OK and eil16x16_Save.
const int32_t ZBtnDefImage[EZBtnPDT_End] = {
    eil16x16_End,  eil16x16_OK,     eil16x16_OK,     eil16x16_Cancel, eil16x16_Cancel,  eil16x16_Cancel,
    eil16x16_OK,   eil16x16_Cancel, eil16x16_Apply,  eil16x16_Next,   eil16x16_Skip,    eil16x16_Apply,
    eil16x16_Skip, eil16x16_Look,   eil16x16_ZoomIn, eil16x16_ZoomOu, eil16x16_Cancel,  eil16x16_Up,
    eil16x16_Down, eil16x16_Left,   eil16x16_Right,  eil16x16_Save,   eil16x16_Refresh, eil16x16_Undo,
    eil16x16_Gear, eil16x16_Prev};
